// undo: the last change zorbel made to a project's log taken back.
#pragma once

int runUndo();
