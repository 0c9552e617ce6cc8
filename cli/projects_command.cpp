// zorbel projects: the codes of the configuration's projects, one a line.
#include "cli/projects_command.h"

#include <string>

#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/settings.h"

int runProjects() {
    if (onlyOptions(0) != exitDone) return exitUsage;
    if (arguments.wordCount > 0)
        return commandError(exitUsage,
                            std::string(arguments.words[0]) + ": projects takes no text");
    for (int slot = 0; slot < projectCount; ++slot)
        writeOutput(std::string(projectSlots[slot].project) + "\n");
    return exitDone;
}
