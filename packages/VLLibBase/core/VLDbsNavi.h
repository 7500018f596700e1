// Positions a database table on the record of a key.
#pragma once

class TVLClientDataSet;

// Moves to the first record, then forward to the one whose "Index" equals key; its
// record number, or -1 (the table then stands at its end).
int DBSNAVI_SetFocus(TVLClientDataSet* dataSet, int key);
