// zorbel projects: the project codes of the configuration in use, for scripts and the
// shells' completion.
#pragma once

// One code a line, in the order of the configuration; refuses any word or option.
int runProjects();
