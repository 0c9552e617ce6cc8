// edit: a copy of the log in the user's editor, put in place when it ends well.
#pragma once

int runEdit();
