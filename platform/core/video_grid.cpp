// The emulated text screen: cells, cursor, output window and focus rectangle.
// Coordinates are physical: row 0 / column 0 at the top left of the grid.
#include "platform/core/video_grid.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/host_backend.h"

namespace {

VideoGrid grid = [] {
    VideoGrid fresh;
    fresh.cells.assign(40 * 16, VideoCell{' ', 7});
    fresh.rowChanged.assign(16, true);
    return fresh;
}();

void (*resizeHandler)(int width, int height) = nullptr;

bool onScreen(int row, int column) {
    return row >= 0 && row < grid.height && column >= 0 && column < grid.width;
}

VideoCell& cellAt(int row, int column) {
    return grid.cells[row * grid.width + column];
}

void setCell(int row, int column, VideoCell cell) {
    if (!onScreen(row, column)) return;
    VideoCell& target = cellAt(row, column);
    if (target.character == cell.character && target.attribute == cell.attribute) return;
    target = cell;
    grid.rowChanged[row] = true;
    grid.anyChange = true;
}

// A run of cells into one row of the window (always on the grid), marking the row
// only when a cell changes, as setCell does.
void setRowCells(int row, int column, const VideoCell* from, int count) {
    static_assert(sizeof(VideoCell) == 2, "a cell is its character and attribute bytes");
    VideoCell* to = &cellAt(row, column);
    size_t bytes = static_cast<size_t>(count) * sizeof(VideoCell);
    if (std::memcmp(from, to, bytes) == 0) return;
    std::memmove(to, from, bytes);
    grid.rowChanged[row] = true;
    grid.anyChange = true;
}

}  // namespace

VideoGrid& videoGrid() {
    return grid;
}

void videoResetGrid(int width, int height) {
    grid = VideoGrid{};
    grid.width = std::max(width, 1);
    grid.height = std::max(height, 1);
    grid.cells.assign(grid.width * grid.height, VideoCell{' ', 7});
    grid.rowChanged.assign(grid.height, true);
    grid.windowBottom = grid.height - 1;
    grid.windowRight = grid.width - 1;
    grid.focus = {0, 0, grid.height, grid.width};
}

void videoMarkAllChanged() {
    std::fill(grid.rowChanged.begin(), grid.rowChanged.end(), true);
    grid.anyChange = true;
    ++grid.cursorGeneration;
}

int videoWidth() {
    return grid.width;
}
int videoHeight() {
    return grid.height;
}
uint8_t videoModeByte() {
    return hostBackend().monochrome() ? 7 : 3;
}

void videoReadCells(int row, int column, int height, int width, VideoCell* cells) {
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            bool inside = onScreen(row + r, column + c);
            cells[r * width + c] = inside ? cellAt(row + r, column + c) : VideoCell{' ', 7};
        }
    }
}

void videoWriteCells(int row, int column, int height, int width, const VideoCell* cells) {
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c)
            setCell(row + r, column + c, cells[r * width + c]);
    }
}

VideoCell videoCellAt(int row, int column) {
    return onScreen(row, column) ? cellAt(row, column) : VideoCell{' ', 7};
}

void videoSetCursor(int row, int column) {
    grid.cursorRow = row;
    grid.cursorColumn = column;
    ++grid.cursorGeneration;
}

void videoGetCursor(int* row, int* column) {
    *row = grid.cursorRow;
    *column = grid.cursorColumn;
}

uint16_t videoCursorShape() {
    return grid.cursorShape;
}

void videoSetCursorShape(uint16_t shape) {
    grid.cursorShape = shape;
    ++grid.cursorGeneration;
}

void videoSetAttribute(uint8_t attribute) {
    grid.attribute = attribute;
}

uint8_t videoAttribute() {
    return grid.attribute;
}

void videoPutChar(uint8_t character) {
    setCell(grid.cursorRow, grid.cursorColumn, VideoCell{character, grid.attribute});
    ++grid.cursorGeneration;
    if (++grid.cursorColumn <= grid.windowRight) return;
    if (grid.cursorRow >= grid.windowBottom) {
        // The last cell of the window: stay there, never scroll.
        grid.cursorColumn = grid.windowRight;
        return;
    }
    grid.cursorColumn = grid.windowLeft;
    ++grid.cursorRow;
}

void videoPutCharAt(int row, int column, uint8_t character, uint8_t attribute) {
    if (!onScreen(row, column)) return;
    videoSetCursor(row, column);
    grid.attribute = attribute;
    videoPutChar(character);
}

void videoPutAttribute(int row, int column, uint8_t attribute) {
    if (!onScreen(row, column)) return;
    setCell(row, column, VideoCell{cellAt(row, column).character, attribute});
}

void videoSetWindow(int top, int left, int bottom, int right) {
    grid.windowTop = std::clamp(std::min(top, bottom), 0, grid.height - 1);
    grid.windowBottom = std::clamp(std::max(top, bottom), 0, grid.height - 1);
    grid.windowLeft = std::clamp(std::min(left, right), 0, grid.width - 1);
    grid.windowRight = std::clamp(std::max(left, right), 0, grid.width - 1);
}

void videoResetWindow() {
    videoSetWindow(0, 0, grid.height - 1, grid.width - 1);
}

void videoClearToLineEnd() {
    for (int c = std::max(grid.cursorColumn, grid.windowLeft); c <= grid.windowRight; ++c)
        setCell(grid.cursorRow, c, VideoCell{' ', grid.attribute});
}

// Row by row rather than cell by cell: the wipes insert lines a dozen times per screen.
void videoInsertLine() {
    int top = grid.cursorRow;
    if (top < grid.windowTop || top > grid.windowBottom) return;
    int width = grid.windowRight - grid.windowLeft + 1;
    for (int r = grid.windowBottom; r > top; --r)
        setRowCells(r, grid.windowLeft, &cellAt(r - 1, grid.windowLeft), width);
    for (int c = grid.windowLeft; c <= grid.windowRight; ++c)
        setCell(top, c, VideoCell{' ', grid.attribute});
}

void videoSetFocus(int row, int column, int height, int width) {
    grid.focus = {row, column, std::max(height, 1), std::max(width, 1)};
    grid.focusSet = true;
}

void videoSetResizeHandler(void (*layOut)(int width, int height)) {
    resizeHandler = layOut;
}

void videoTerminalResized(int width, int height) {
    if (resizeHandler && (width != grid.width || height != grid.height))
        resizeHandler(width, height);
}

void videoResize(int width, int height, VideoRect kept, int row, int column) {
    std::vector<VideoCell> cells(static_cast<size_t>(kept.height) * kept.width);
    videoReadCells(kept.row, kept.column, kept.height, kept.width, cells.data());
    VideoGrid old = std::move(grid);
    videoResetGrid(width, height);
    videoWriteCells(row, column, kept.height, kept.width, cells.data());
    int rowShift = row - kept.row, columnShift = column - kept.column;
    grid.cursorShape = old.cursorShape;
    grid.attribute = old.attribute;
    grid.cursorRow = old.cursorRow + rowShift;
    grid.cursorColumn = old.cursorColumn + columnShift;
    grid.cursorGeneration = old.cursorGeneration + 1;
    bool wholeWindow = old.windowTop == 0 && old.windowLeft == 0 &&
                       old.windowBottom == old.height - 1 && old.windowRight == old.width - 1;
    if (!wholeWindow)
        videoSetWindow(old.windowTop + rowShift, old.windowLeft + columnShift,
                       old.windowBottom + rowShift, old.windowRight + columnShift);
    grid.focus = {old.focus.row + rowShift, old.focus.column + columnShift, old.focus.height,
                  old.focus.width};
    grid.focusSet = old.focusSet;
}

void videoFlush(bool urgent) {
    hostBackend().flush(urgent);
}
