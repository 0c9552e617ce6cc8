// The bill as a PDF: the print file's text on A4 pages, its layout kept in a monospaced
// font, the code page 437 letters as they are meant.
#pragma once

#include "core/file_names.h"

// The left margin of the pages, in characters of the bill's font (10 points when every
// line fits, 6.02 points wide): 9 of them, about 19 mm.
constexpr double billPdfMarginColumns = 9;

// The PDF's name beside the print file: <code>-<period>-<invoice>.pdf, the period as the
// print file names it (all of it, "log" for the whole log) and the invoice number with
// any "/" as "-". False when the name would be too long.
bool billPdfName(char (&name)[fileNameSize], const char* periodName, const char* invoice);
// Writes the PDF of the print file under a work name and puts it in place; 0, or -1 (the
// print file unreadable, the PDF not written). A PDF of that name is replaced: the caller
// asks first.
int writeBillPdf(const char* printName, const char* pdfName);
