// SPDX-License-Identifier: MIT
// Importing the lines of a text file into a column.
#include <algorithm>
#include <new>

#include "host/runtime/Utf8.h"
#include "report_list/RLDataInput.h"
#include "report_list/replist.h"

namespace kovo {

int TRLData::LoadLinesFromFile(int Column, int FirstRow, const std::string& FileName) {
    if (Column < 0 || Column > FNrOfCols) return 0;
    if (FirstRow < 1) FirstRow = 1;
    // The whole file is read first, so that a read error changes nothing. Each line is cut
    // to what a cell holds while it is read, and no more lines are taken than rows fit into
    // the store, so the memory kept follows the cells, not the file.
    const int64_t maxRows = TStringArray::MaxCells / (int64_t(FNrOfCols) + 1);
    std::vector<std::string> lines;
    try {
        rlinput::TFileSource source(FileName, false);
        rlinput::TReader reader(source);
        std::string line;
        while (reader.ReadLine(line, 4 * size_t(CellTextLength))) {
            if (int64_t(FirstRow) + int64_t(lines.size()) > maxRows)
                throw EKovoRLDataError(this, ReasonNoHeap);
            lines.push_back(Utf8Truncate(line, CellTextLength));
        }
    } catch (const std::bad_alloc&) {
        throw EKovoRLDataError(this, ReasonNoHeap);
    } catch (const EOutOfMemory&) {
        throw EKovoRLDataError(this, ReasonNoHeap);
    }
    if (lines.empty()) return 0;
    const int64_t last = int64_t(FirstRow) + int64_t(lines.size()) - 1;
    if (last > FNrOfRows) SetNrRows(int(last));
    for (size_t i = 0; i < lines.size(); ++i) SetElem(Column, FirstRow + int(i), lines[i]);
    return int(lines.size());
}

}  // namespace kovo
