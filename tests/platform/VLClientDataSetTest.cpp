// The in-memory table behind the database: cursor rules, edit states, values that do
// not fit their field, and a table model that keeps its selection when rows re-sort.
#include <gtest/gtest.h>

#include <QItemSelectionModel>

#include "VLClientDataSet.h"
#include "VLDataSetModel.h"

namespace {

struct People {
    People()
    {
        TVLFieldDef key{"Index", ftAutoInc};
        key.ReadOnly = true;
        ds.AddFieldDef(key);
        ds.AddFieldDef({"Name", ftString, 8});
        ds.AddFieldDef({"Age", ftByte});
        ds.AddFieldDef({"Active", ftBoolean});
        ds.AddFieldDef({"Label", ftString, 20, fkCalculated});
        ds.OnCalcFields = [](TVLClientDataSet& d) {
            d.FieldByName("Label").SetAsString(d.FieldByName("Name").AsString() + "/" + d.FieldByName("Age").AsString());
        };
        for (auto [name, age] : {std::pair{"Carl", 30}, {"anna", 20}, {"Bert", 40}}) {
            ds.Append();
            ds.FieldByName("Name").SetAsString(name);
            ds.FieldByName("Age").SetAsInteger(age);
            ds.Post();
        }
    }
    TVLClientDataSet ds{"People"};
};

}  // namespace

TEST(VLClientDataSet, CursorAndEditing)
{
    People p;
    TVLClientDataSet& ds = p.ds;
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.RecNo(), 3);  // on the record just posted
    ds.First();
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.FieldByName("Label").AsString(), "Carl/30");
    ds.Prior();
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 1);
    ds.Last();
    EXPECT_TRUE(ds.Eof());
    ds.Next();
    EXPECT_EQ(ds.RecNo(), 3);

    // Setting a field starts an edit; Cancel drops it, Post keeps it and recalculates.
    ds.First();
    EXPECT_TRUE(ds.FieldByName("Age").SetAsInteger(31));
    EXPECT_EQ(ds.State(), dsEdit);
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName("Age").AsInteger(), 30);
    ds.FieldByName("Age").SetAsInteger(31);
    ds.Next();  // moving posts
    ds.First();
    EXPECT_EQ(ds.FieldByName("Label").AsString(), "Carl/31");
    EXPECT_TRUE(ds.Modified());

    // Values that do not fit are refused and change nothing.
    const struct {
        const char* field;
        QVariant value;
        bool ok;
    } rows[] = {{"Age", 255, true},       {"Age", 256, false},    {"Age", -1, false},     {"Age", "12", true},
                {"Age", "x", false},      {"Age", 1.5, false},    {"Active", "TRUE", true}, {"Active", "vielleicht", false},
                {"Index", 9, false},      {"Label", "x", false},  {"Name", QVariant(), true}};
    for (const auto& row : rows)
        EXPECT_EQ(ds.FieldByName(row.field).SetValue(row.value), row.ok) << row.field << " " << row.value.toString().toStdString();
    ds.FieldByName("Name").SetAsString("Bartholomew");
    EXPECT_EQ(ds.FieldByName("Name").AsString(), "Bartholo");  // cut to the field
    ds.Post();

    ds.Locate("Name", "Bert");
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_TRUE(ds.Delete());
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.RecNo(), 2);
    ds.Append();
    ds.Post();
    EXPECT_EQ(ds.FieldByName("Index").AsInteger(), 4);  // the deleted key 3 is not reused
    ds.ReadOnly = true;
    EXPECT_FALSE(ds.Append());
    EXPECT_FALSE(ds.Edit());
    EXPECT_FALSE(ds.Delete());
}

TEST(VLClientDataSet, ModelFollowsAndKeepsSelectionOnReorder)
{
    People p;
    TVLDataSetModel model(&p.ds, {{"Name", "Name", 80}, {"Age", "Alter", 40}, {"Label", "Etikett", 100}});
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Alter");
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "anna/20");

    QItemSelectionModel selection(&model);
    selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);  // Carl
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    p.ds.AddIndex("Name__IdxA", "Name", false);
    p.ds.SetIndexName("Name__IdxA");  // anna, Bert, Carl: case does not split the order
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "anna");
    EXPECT_EQ(resets, 0);
    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(selection.selectedRows().first().row(), 2);

    p.ds.Append();
    p.ds.FieldByName("Name").SetAsString("Dora");
    p.ds.Post();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(resets, 1);
}
