// Help topics searched by subject in ZORBEL.HLP, beside the program or installed.
#include "help/help_viewer.h"

#include "help/help_location.h"
#include "platform/dos_files.h"
#include "screen/line_editor.h"
#include "screen/menu_bar.h"
#include "screen/messages.h"
#include "screen/screen_frame.h"
#include "support/file_utils.h"
#include "support/format_text.h"

int16_t helpState = 0;

namespace {

constexpr int subjectWidth = 20;
// A topic that reaches this many characters without an '@' is skipped whole.
constexpr int topicLimit = 768;
constexpr int topicRows = 13;

const char topicMenuItems[] = "Topic\0Next occurence\0Return";

struct TopicReader {
    DosFile* file;
    bool pending;  // the '@' that ended the last topic starts the next one
    bool atEnd;
};

// Moves to the character after the '@' and its topic number; false at the end of the file.
bool skipToTopicText(TopicReader& reader) {
    int c = '@';
    if (!reader.pending) {
        do
            c = dosGetc(reader.file);
        while (c != -1 && c != '@');
    }
    reader.pending = false;
    if (c == -1) return false;
    do
        c = dosGetc(reader.file);
    while (c >= '0' && c <= '9');
    return c != -1;
}

// Reads one topic text; false when it ran into the end of the file or grew overlong.
bool readTopicText(TopicReader& reader, char (&text)[topicLimit + 1]) {
    int length = 0;
    for (;;) {
        int c = dosGetc(reader.file);
        if (c == -1) {
            reader.atEnd = true;
            return false;
        }
        if (c == '@') {
            reader.pending = true;
            text[length] = '\0';
            return true;
        }
        text[length++] = static_cast<char>(c);
        if (length == topicLimit) return false;
    }
}

// Shows a matching topic and asks what next; the answer becomes the state.
void offerTopic(const char* text) {
    showHelpTopic(text);
    helpState = static_cast<int16_t>(menuBar(topicMenuItems, 3, helpState));
}

void readMatchingTopics(DosFile* file, const char* subject, bool& found) {
    TopicReader reader{file, false, false};
    char text[topicLimit + 1];
    while (helpState == 1 && !reader.atEnd) {
        if (!skipToTopicText(reader)) return;
        if (!readTopicText(reader, text)) continue;
        if (subject[0] == '\0' || containsNoCase(text, subject)) {
            found = true;
            offerTopic(text);
        }
    }
}

void reportNoHelp(const char* subject) {
    char message[48];
    formatText(message, "No HELP on %s", subject);
    showMessage(message, Notice);
}

}  // namespace

void showHelp() {
    char subject[subjectWidth + 1] = "";
    helpState = 0;
    do {
        if (helpState == 0) {
            if (editLine(subject, "", subjectWidth, 3, 5, 1, "Subject") == keyEsc) break;
        } else {
            // The search ran to the end after a match: go round the whole file again.
            subject[0] = '\0';
        }
        helpState = 1;
        helpState = searchHelpFile(subject);
    } while (helpState != 2);
    blankScreen();
}

int16_t searchHelpFile(const char* subject) {
    const char* name = helpFileInUse();
    if (name == nullptr) showHelpFilePlaces();
    DosFile* file = name ? openForReading(name) : nullptr;
    if (file == nullptr) {
        showMessage("No HELP file ", Notice);
        return 2;
    }
    OpenDosFile open{file};  // a run ended inside the topic menu still releases the file
    bool found = false;
    readMatchingTopics(file, subject, found);
    if (helpState == 1 && !found) {
        helpState = 0;
        reportNoHelp(subject);
    }
    return helpState;
}

void showHelpTopic(const char* text) {
    blankScreen();
    int row = 0;
    int column = 0;
    for (const char* p = text; *p != '\0' && row < topicRows; ++p) {
        if (*p == '\n') {
            ++row;
            column = 0;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(*p);
        char shown = (c >= 0x20 && c <= 0x7E) ? static_cast<char>(c) : ' ';
        putText(row, column, &shown, 1, 0);
        if (++column == 40) {
            ++row;
            column = 0;
        }
    }
}

void resetHelpViewerState() {
    helpState = 0;
}
