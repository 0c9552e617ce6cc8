// zorbel git-setup: the folder of the project logs made a git work tree whose merges of a
// log go through zorbel merge-log.
#pragma once

// zorbel git-setup [FOLDER]: git init when FOLDER (by default the active project's PATH)
// is no work tree yet, the .gitattributes line of the logs, a .gitignore of zorbel's other
// files and the driver in the repository's own configuration; each said. Running it again
// changes nothing.
int runGitSetup();
