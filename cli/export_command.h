// export: the entries of the scope, as CSV (RFC 4180, a header row), a JSON array or
// timeclock lines.
#pragma once

int runExport();
