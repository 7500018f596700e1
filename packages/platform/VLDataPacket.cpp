/*
 * Turns a client dataset into a DATAPACKET XML document and back. The writer checks each name
 * first, because the names decide the file's encoding, then emits field definitions, parameters
 * and rows in storage order. The reader decodes the bytes, collects the attributes of fields,
 * parameters and rows, matches names to fields, folds pending edits into their records and settles
 * the keys. The dataset is changed in the last steps alone, so a load that fails leaves it as it
 * was. Fields and parameters the program does not know travel through both directions as text.
 */
#include "VLDataPacket.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <vector>

#include "VLClientDataSet.h"
#include "VLCodePage.h"

namespace {

using TAttributes = QList<std::pair<QString, QString>>;

// ---------------------------------------------------------------------------- writing

void AppendEscaped(QByteArray& out, const QString& text)
{
    // The output is pure ASCII, so the same bytes are right whether the file is in the code page
    // or in UTF-8; U+20AC becomes "&#8364;".
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // Both halves must form one reference: a reference to a single surrogate is not
            // well-formed XML.
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        } else if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            out += '?';
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '"': out += "&quot;"; continue;
        default: break;
        }
        // Tab and line breaks go out as references because a parser turns literal ones in an
        // attribute value into spaces.
        if (c == '\t' || c == '\n' || c == '\r' || c > 126) {
            out += "&#" + QByteArray::number(quint32(c)) + ';';
        } else if (c < 32) {
            out += '?';  // no XML 1.0 document may hold it, not even as a reference
        } else {
            out += char(c);
        }
    }
}

// Whether the reader takes the text as one attribute name, exactly as it stands: the
// parser that reads the files is the judge, so what it refuses is never written.
bool IsAttributeName(const QString& name)
{
    if (name.isEmpty())
        return false;
    // The name stands where a real attribute name would, so the parser applies its own rules to
    // it, namespaces included: "xmlns" counts as a declaration, yields no attribute and is
    // refused.
    QXmlStreamReader xml(QStringLiteral("<a ") + name + QStringLiteral("=\"\"/>"));
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
    }
    // Comparing the name catches text that parses as something else: " x" is read as "x", and a
    // name holding quotes can yield two attributes.
    if (xml.hasError() || xml.attributes().size() != 1 || xml.attributes().first().qualifiedName() != name)
        return false;
    // Errors after the start tag count as well, so the small document is read to its end.
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

// Names in the file's encoding: the code page's bytes, or UTF-8 when a name needs a
// character the code page lacks (the file then declares it).
bool InCodePage(const QString& name)
{
    // Characters outside the BMP are seen as two surrogate halves, neither of which has a byte, so
    // they also call for UTF-8.
    for (QChar c : name) {
        unsigned char b = 0;
        if (!CP_UnicodeToChar(c.unicode(), b))
            return false;
    }
    return true;
}

// Writes names as names: a reference is no part of an XML name, so escaping one would
// give a file the next load refuses.
struct TWriter {
    QByteArray out;
    // Must be settled before the first Attribute call; a change midway would mix two encodings in
    // one file.
    bool utf8 = false;

    void Attribute(const QString& name, const QString& value)
    {
        out += ' ';
        out += utf8 ? name.toUtf8() : CP_FromUnicode(name);
        out += "=\"";
        AppendEscaped(out, value);
        out += '"';
    }
};

// An automatic key shares "i4" with a plain integer; the writer tells them apart by the SUBTYPE
// attribute.
const char* TypeName(TVLFieldType t)
{
    switch (t) {
    case ftAutoInc:
    case ftInteger: return "i4";
    case ftSmallint: return "i2";
    case ftWord: return "ui2";
    case ftByte: return "ui1";
    case ftLargeint: return "i8";
    case ftBoolean: return "boolean";
    case ftFloat: return "r8";
    case ftString:
    case ftUnknown: break;
    }
    return "string";
}

// Expects a valid value; the writer leaves nulls out before calling.
QString ValueText(const TVLFieldDef& def, const QVariant& v)
{
    if (def.DataType == ftBoolean)
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    // The shortest text that reads back as the same double: 0.1 is written "0.1", with no digits
    // lost for longer values.
    if (def.DataType == ftFloat)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

// ---------------------------------------------------------------------------- reading

QString Decode(const QByteArray& bytes)
{
    // A byte order mark outranks whatever encoding the declaration names.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Latin-1 gives one character per byte, so the declaration can be searched before the encoding
    // is known.
    const QByteArray head = bytes.left(256);
    static const QRegularExpression encoding(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']*)[\"']"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = encoding.match(QString::fromLatin1(head));
    // With the hyphen removed, "UTF-8" and "utf8" compare equal.
    if (m.hasMatch() && m.captured(1).remove(QLatin1Char('-')).compare(QLatin1String("utf8"), Qt::CaseInsensitive) == 0) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(bytes);
        // A file that declares UTF-8 but holds invalid sequences falls through to the code page,
        // where each byte has a character.
        if (!utf8.hasError())
            return text;
    }
    // Undeclared, ISO-8859-1 or Windows-1252: the older files hold the code page's bytes.
    return CP_ToUnicode(bytes);
}

struct TRawRow {
    // Bits of the row's RowState; 0, a plain record, when the attribute is absent or not a number.
    int State = 0;
    QHash<int, QVariant> Values;  // field index -> value, only those the row names
};

bool Fail(QString& error, const QString& text)
{
    error = text;
    return false;
}

}  // namespace

// Works on the stored records, so filter, index and master link do not affect the file. On failure
// bytes is untouched and error names the refused name.
bool VLDataPacket_Write(const TVLClientDataSet& ds, QByteArray& bytes, QString& error)
{
    // Every name the file will hold, checked before anything is written.
    QList<int> stored;
    QStringList names = {QStringLiteral("attrname"), QStringLiteral("AUTOINCVALUE")};
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TVLFieldDef& def = ds.FieldDefs(i);
        // Calculated and lookup values are derived from other data and stay out of the file.
        if (def.FieldKind != fkData)
            continue;
        stored.append(i);
        names.append(def.FieldName);
        if (def.Foreign)
            for (const auto& [name, value] : def.ForeignAttributes)
                names.append(name);
    }
    for (const auto& [name, value] : ds.ForeignParams)
        names.append(name);
    TWriter w;
    for (const QString& name : std::as_const(names)) {
        if (!IsAttributeName(name)) {
            error = QStringLiteral("Der Name \u201E%1\u201C ist in einer XML-Datei nicht erlaubt.").arg(name);
            return false;
        }
        // One such name switches the whole file to UTF-8. This has to be known before the
        // declaration below is written.
        if (!InCodePage(name))
            w.utf8 = true;
    }

    w.out = w.utf8 ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  "
                   : "<?xml version=\"1.0\" standalone=\"yes\"?>  ";
    w.out += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (int i : std::as_const(stored)) {
        const TVLFieldDef& def = ds.FieldDefs(i);
        w.out += "<FIELD";
        // Written from the attributes as read, attrname included, so types unknown to the program
        // survive a load and save.
        if (def.Foreign) {
            for (const auto& [name, value] : def.ForeignAttributes)
                w.Attribute(name, value);
        } else {
            w.Attribute(QStringLiteral("attrname"), def.FieldName);
            w.Attribute(QStringLiteral("fieldtype"), QLatin1String(TypeName(def.DataType)));
            if (def.DataType == ftString)
                w.Attribute(QStringLiteral("WIDTH"), QString::number(def.Size));
            if (def.DataType == ftAutoInc) {
                w.Attribute(QStringLiteral("readonly"), QStringLiteral("true"));
                w.Attribute(QStringLiteral("SUBTYPE"), QStringLiteral("Autoinc"));
            }
        }
        w.out += "/>";
    }
    w.out += "</FIELDS><PARAMS";
    for (const auto& [name, value] : ds.ForeignParams)
        w.Attribute(name, value);
    // The reader keeps this name out of ForeignParams; a second copy would be a duplicate
    // attribute, which XML forbids.
    w.Attribute(QStringLiteral("AUTOINCVALUE"), QString::number(ds.AutoIncValue()));
    w.out += "/></METADATA><ROWDATA>";
    // No RowState is written: the records are already the merged result, and the next load takes
    // each row as a plain record.
    for (const TVLClientDataSet::TRecord& r : ds.Records()) {
        w.out += "<ROW";
        for (int i : std::as_const(stored)) {
            const QVariant v = r.Values.value(i);
            // A null is expressed by leaving the attribute out, while an empty text is still
            // written as "".
            if (v.isValid())
                w.Attribute(ds.FieldDefs(i).FieldName, ValueText(ds.FieldDefs(i), v));
        }
        w.out += "/>";
    }
    w.out += "</ROWDATA></DATAPACKET>";
    bytes = w.out;
    return true;
}

// Returns false with error set before ds is touched. Values that do not fit and repeated keys do
// not stop the load; they are reported through warnings, which may be null.
bool VLDataPacket_Read(const QByteArray& bytes, TVLClientDataSet& ds, QString& error, QStringList* warnings)
{
    auto warn = [warnings](const QString& line) {
        if (warnings)
            warnings->append(line);
    };
    if (bytes.size() > VL_DATAPACKET_MAX_SIZE)
        return Fail(error, QStringLiteral("Die Datei ist zu groß (%1 Bytes).").arg(bytes.size()));
    QString text = Decode(bytes);
    // The reader gets text, not bytes: the declaration's encoding is already applied.
    if (text.startsWith(QLatin1String("<?xml"), Qt::CaseInsensitive)) {
        // Without a closing "?>" nothing is left to parse, and the load fails below.
        const qsizetype end = text.indexOf(QLatin1String("?>"));
        text.remove(0, end < 0 ? text.size() : end + 2);
    }

    QList<TAttributes> fieldDefs;
    TAttributes params;
    QList<TAttributes> rows;
    bool sawRoot = false;
    QStringList path;
    QXmlStreamReader xml(text);
    auto attributes = [&xml]() {
        TAttributes list;
        for (const QXmlStreamAttribute& a : xml.attributes())
            list.append({a.qualifiedName().toString(), a.value().toString()});
        return list;
    };
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Upper-casing makes element names match without regard to case. The full path is
            // compared, so a FIELD or ROW nested elsewhere is ignored.
            path.append(xml.name().toString().toUpper());
            if (path.size() == 1) {
                if (path.first() != QLatin1String("DATAPACKET"))
                    return Fail(error, QStringLiteral("Die Datei enthält kein Datenpaket."));
                sawRoot = true;
            }
            const QString joined = path.join(QLatin1Char('/'));
            if (joined == QLatin1String("DATAPACKET/METADATA/FIELDS/FIELD"))
                fieldDefs.append(attributes());
            else if (joined == QLatin1String("DATAPACKET/METADATA/PARAMS"))
                params = attributes();
            else if (joined == QLatin1String("DATAPACKET/ROWDATA/ROW"))
                rows.append(attributes());
        } else if (token == QXmlStreamReader::EndElement && !path.isEmpty()) {
            path.removeLast();
        }
    }
    // Checked once after the loop: a document broken in its last row is refused as a whole.
    if (xml.hasError())
        return Fail(error, QStringLiteral("Fehler im XML-Aufbau in Zeile %1: %2")
                               .arg(xml.lineNumber())
                               .arg(xml.errorString()));
    if (!sawRoot)
        return Fail(error, QStringLiteral("Die Datei enthält kein Datenpaket."));

    // Field definitions: the program's own fields by name, the rest kept as they are.
    QVector<TVLFieldDef> foreign;
    // Codes the result in index: 0 or more is a field of ds, -2 - i is foreign[i] (the third one
    // is -4), -1 is unknown. False with an index of 0 or more means a calculated or lookup field.
    // Foreign fields left in ds by an earlier load are passed over, as they are about to be
    // replaced.
    auto findField = [&](const QString& name, int& index) -> bool {
        index = ds.FieldIndex(name);
        if (index >= 0 && !ds.FieldDefs(index).Foreign)
            return ds.FieldDefs(index).FieldKind == fkData;
        for (int i = 0; i < foreign.size(); ++i)
            if (foreign.at(i).FieldName.compare(name, Qt::CaseInsensitive) == 0) {
                index = -2 - i;
                return true;
            }
        index = -1;
        return false;
    };
    auto valueOf = [](const TAttributes& attrs, const char* name) {
        for (const auto& [n, v] : attrs)
            if (n.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return v;
        return QString();
    };
    for (const TAttributes& def : std::as_const(fieldDefs)) {
        const QString name = valueOf(def, "attrname");
        int index = 0;
        if (name.isEmpty() || findField(name, index) || index >= 0)
            continue;  // known, a second definition, or a name of a calculated field
        TVLFieldDef f;
        f.FieldName = name;
        f.Foreign = true;
        f.ForeignAttributes = def;
        foreign.append(f);
    }

    // Rows: values converted to their field; undeclared unknown names become fields.
    const int baseCount = [&ds]() {
        int n = 0;
        for (int i = 0; i < ds.FieldCount(); ++i)
            n += ds.FieldDefs(i).Foreign ? 0 : 1;
        return n;
    }();
    QVector<TRawRow> raw;
    raw.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        TRawRow row;
        for (const auto& [name, value] : rows.at(r)) {
            if (name.compare(QLatin1String("RowState"), Qt::CaseInsensitive) == 0) {
                row.State = value.trimmed().toInt();
                continue;
            }
            int index = 0;
            if (!findField(name, index)) {
                if (index >= 0)
                    continue;  // a calculated or lookup field: computed, not stored
                TVLFieldDef f;
                f.FieldName = name;
                f.Foreign = true;
                f.ForeignAttributes = {{QStringLiteral("attrname"), name},
                                       {QStringLiteral("fieldtype"), QStringLiteral("string")},
                                       {QStringLiteral("WIDTH"), QStringLiteral("255")}};
                foreign.append(f);
                // The same code findField gives from now on, so later rows naming this attribute
                // find the field.
                index = -2 - int(foreign.size() - 1);
            }
            if (index <= -2) {
                // With 5 own fields, code -4 becomes index 7. The value stays text, without
                // Coerce.
                row.Values.insert(baseCount + (-2 - index), value);
                continue;
            }
            const TVLFieldDef& def = ds.FieldDefs(index);
            if (value.isEmpty() && def.DataType != ftString) {
                // The null is stored, not skipped: in a modification row it must overwrite the
                // earlier value when the rows are merged.
                row.Values.insert(index, QVariant());
                continue;
            }
            const QVariant v = TVLClientDataSet::Coerce(def, value);
            if (!v.isValid())
                warn(QStringLiteral("%1: row %2, value \"%3\" of field %4 does not fit it and is left empty")
                         .arg(ds.Name)
                         .arg(r + 1)
                         .arg(value, def.FieldName));
            row.Values.insert(index, v);
        }
        raw.append(row);
    }

    // Pending edits: each CHANGE_LOG entry is (row, original row, state), rows counted
    // from 1 in file order. A modification without an entry refers to the row before it.
    QHash<int, int> originOf;
    const QStringList log = valueOf(params, "CHANGE_LOG").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // For "4 2 8" row 4 gets origin 2; the third number is not used, since the state comes from
    // the row itself. An incomplete group at the end is ignored.
    for (qsizetype i = 0; i + 2 < log.size(); i += 3)
        originOf.insert(log.at(i).toInt(), log.at(i + 1).toInt());
    // One record after merging; several rows of the file can lead to the same slot through
    // slotOfRow.
    struct TSlot {
        QHash<int, QVariant> Values;
        bool Alive = true;
    };
    QVector<TSlot> merged;
    QHash<int, int> slotOfRow;
    for (int r = 1; r <= raw.size(); ++r) {
        const TRawRow& row = raw.at(r - 1);
        int origin = originOf.value(r, 0);
        // A row naming itself as its original has none.
        if (origin == r)
            origin = 0;
        // Tested before modification, so a row with both bits counts as deleted. It gets no slot
        // of its own and, if its original has one, takes that out too.
        if (row.State & VL_ROWSTATE_DELETED) {
            if (origin && slotOfRow.contains(origin))
                merged[slotOfRow.value(origin)].Alive = false;
            continue;
        }
        if (row.State & VL_ROWSTATE_MODIFIED) {
            // An entry that gives no usable origin does not fall back to the row before; such a
            // row becomes a record of its own below.
            if (!origin && !originOf.contains(r))
                origin = r - 1;
            if (slotOfRow.contains(origin)) {
                const int s = slotOfRow.value(origin);
                // Fields the modification does not name keep their values: row 1 with A=1 B=2,
                // then row 2 modified with B=5, gives A=1 B=5.
                for (auto it = row.Values.cbegin(); it != row.Values.cend(); ++it)
                    merged[s].Values.insert(it.key(), it.value());
                // Lets a further modification that refers to this row reach the same record.
                slotOfRow.insert(r, s);
                continue;
            }
        }
        slotOfRow.insert(r, int(merged.size()));
        merged.append({row.Values, true});
    }

    // Keys: every record keeps its own; a missing or repeated one gets a new key, and
    // the next key lies beyond every key the file has ever used (deleted rows included).
    int keyField = -1;
    for (int i = 0; i < baseCount; ++i)
        if (ds.FieldDefs(i).DataType == ftAutoInc)
            keyField = i;
    bool ok = false;
    qint64 next = valueOf(params, "AUTOINCVALUE").trimmed().toLongLong(&ok);
    if (!ok || next < 1)
        next = 1;
    // Runs over the raw rows, since merged no longer holds deleted ones. With AUTOINCVALUE 5 and a
    // highest key of 9, next becomes 10.
    if (keyField >= 0)
        for (const TRawRow& row : std::as_const(raw)) {
            const QVariant k = row.Values.value(keyField);
            if (k.isValid())
                next = std::max(next, k.toLongLong() + 1);
        }
    const int total = baseCount + int(foreign.size());
    std::vector<TVLClientDataSet::TRecord> records;
    QSet<qint64> used;
    for (const TSlot& slot : std::as_const(merged)) {
        if (!slot.Alive)
            continue;
        TVLClientDataSet::TRecord rec;
        // Fields no row has named stay invalid, that is null.
        rec.Values.resize(total);
        for (auto it = slot.Values.cbegin(); it != slot.Values.cend(); ++it)
            if (it.key() >= 0 && it.key() < total)
                rec.Values[it.key()] = it.value();
        if (keyField >= 0) {
            const QVariant k = rec.Values.at(keyField);
            // The first record with a key keeps it. For keys 3 and 3 with next at 4, the second
            // gets 4; it cannot clash, as next lies above every key in the file.
            if (!k.isValid() || used.contains(k.toLongLong())) {
                // A missing key is filled in without a warning.
                if (k.isValid())
                    warn(QStringLiteral("%1: key %2 occurs twice, the later record gets key %3")
                             .arg(ds.Name)
                             .arg(k.toLongLong())
                             .arg(next));
                rec.Values[keyField] = next++;
            }
            used.insert(rec.Values.at(keyField).toLongLong());
        }
        records.push_back(std::move(rec));
    }

    // Old foreign fields go first, then the new ones are added in list order, so their indexes
    // match the columns laid out in the records; LoadRecords has to come after both.
    ds.RemoveForeignFields();
    for (const TVLFieldDef& f : std::as_const(foreign))
        ds.AddFieldDef(f);
    ds.ForeignParams.clear();
    // AUTOINCVALUE is written afresh from the dataset, and CHANGE_LOG describes edits that are now
    // merged and row numbers that no longer hold.
    for (const auto& [name, value] : std::as_const(params))
        if (name.compare(QLatin1String("AUTOINCVALUE"), Qt::CaseInsensitive) != 0 &&
            name.compare(QLatin1String("CHANGE_LOG"), Qt::CaseInsensitive) != 0)
            ds.ForeignParams.append({name, value});
    ds.LoadRecords(std::move(records), next);
    return true;
}
