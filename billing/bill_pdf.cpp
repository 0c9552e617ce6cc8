// The bill as a PDF, drawn by cairo with pango: A4, one text line per line of the print
// file, in a monospaced font small enough for the longest line.
#include "billing/bill_pdf.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "billing/template_expansion.h"
#include "config/settings.h"
#include "platform/dos_files.h"
#include "platform/standard_output.h"
#include "support/file_utils.h"
#include "support/format_text.h"

namespace {

constexpr double pageWidth = 595.276;  // A4 in points
constexpr double pageHeight = 841.890;
constexpr double margin = 56.7;  // 2 cm above, below and on the right
constexpr double largestFontSize = 10.0;
constexpr char fontFamily[] = "DejaVu Sans Mono";
constexpr size_t nameLimit = 127;

// The print file's lines as UTF-8, tabs set at every eighth column.
std::vector<std::string> printFileLines(DosFile* file) {
    std::vector<std::string> lines;
    std::string line;
    size_t column = 0;
    int c;
    while ((c = dosGetc(file)) != -1) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
            column = 0;
        } else if (c == '\t') {
            size_t next = (column / 8 + 1) * 8;
            line.append(next - column, ' ');
            column = next;
        } else {
            char byte = static_cast<char>(c);
            hostAppendUtf8OfCp437(line, &byte, 1);
            ++column;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

size_t longestLine(const std::vector<std::string>& lines) {
    size_t longest = 1;
    for (const std::string& line : lines) {
        size_t characters = 0;
        for (unsigned char byte : line)
            characters += (byte & 0xC0) != 0x80;
        if (characters > longest) longest = characters;
    }
    return longest;
}

PangoFontDescription* fontOfSize(double size) {
    PangoFontDescription* font = pango_font_description_from_string(fontFamily);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    return font;
}

// The width of one character and the height of one line at the size.
void measureFont(PangoLayout* layout, double& advance, double& lineHeight) {
    pango_layout_set_text(layout, "MMMMMMMMMM", -1);
    int width = 0, height = 0;
    pango_layout_get_size(layout, &width, &height);
    advance = width / 10.0 / PANGO_SCALE;
    lineHeight = static_cast<double>(height) / PANGO_SCALE;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void drawLines(cairo_t* cairo, PangoLayout* layout, const std::vector<std::string>& lines,
               double lineHeight, double left) {
    double y = margin;
    for (const std::string& line : lines) {
        if (y + lineHeight > pageHeight - margin) {
            cairo_show_page(cairo);
            y = margin;
        }
        pango_layout_set_text(layout, line.c_str(), static_cast<int>(line.size()));
        cairo_move_to(cairo, left, y);
        pango_cairo_show_layout(cairo, layout);
        y += lineHeight;
    }
}

// The font of the whole bill: 10 points, smaller when a line would pass the right margin.
// Gives the layout the font and returns the height of one line.
double fitFont(PangoLayout* layout, const std::vector<std::string>& lines, double& advance) {
    PangoFontDescription* font = fontOfSize(largestFontSize);
    pango_layout_set_font_description(layout, font);
    double lineHeight = 0;
    measureFont(layout, advance, lineHeight);
    double room = pageWidth - margin;
    double needed = advance * (billPdfMarginColumns + static_cast<double>(longestLine(lines)));
    if (needed > room) {
        pango_font_description_free(font);
        font = fontOfSize(largestFontSize * room / needed);
        pango_layout_set_font_description(layout, font);
        measureFont(layout, advance, lineHeight);
    }
    pango_font_description_free(font);  // the layout keeps its own copy
    return lineHeight;
}

// The PDF of the lines, in memory; empty when cairo could not make it.
std::string pdfOfLines(const std::vector<std::string>& lines) {
    std::string pdf;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendBytes, &pdf, pageWidth, pageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "zorbel");
    cairo_t* cairo = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    double advance = 0;
    double lineHeight = fitFont(layout, lines, advance);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    // The left margin is whole characters: the text stands on the grid of the page.
    drawLines(cairo, layout, lines, lineHeight, billPdfMarginColumns * advance);
    g_object_unref(layout);
    cairo_destroy(cairo);
    cairo_surface_finish(surface);
    bool made = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return made ? pdf : std::string();
}

// The bytes under a work name first: a PDF cut short leaves no file of its name.
int placePdf(const std::string& pdf, const char* pdfName) {
    char workName[fileNameSize];
    if (composeFileName(workName, "~ZBPDF", "tmp") != 0) return -1;
    DosFile* work = dosCreateBinaryWorkFile(workName);
    if (!work) return -1;
    for (unsigned char byte : pdf)
        dosPutc(work, byte);
    bool written = !dosWriteFailed(work);
    if (closeFile(work) != 0 || !written || dosPutInPlace(workName, pdfName) != 0) {
        deleteFile(workName);
        return -1;
    }
    return 0;
}

}  // namespace

bool billPdfName(char (&name)[fileNameSize], const char* periodName, const char* invoice) {
    std::string stem = printFileStem(periodName);
    std::string number = invoice;
    for (char& c : number) {
        if (c == '/') c = '-';
    }
    std::string base = std::string(activeCode) + "-" + (stem.empty() ? "log" : stem) + "-" +
                       (number.empty() ? "0" : number) + ".pdf";
    const char* path = dataPath(base.c_str());
    if (strlen(path) > nameLimit) return false;
    copyText(name, path);
    return true;
}

int writeBillPdf(const char* printName, const char* pdfName) {
    DosFile* file = openForReading(printName);
    if (!file) return -1;
    std::vector<std::string> lines;
    {
        OpenDosFile open{file};
        lines = printFileLines(file);
    }
    std::string pdf = pdfOfLines(lines);
    if (pdf.empty()) return -1;
    return placePdf(pdf, pdfName);
}
