// export: every entry the pass selects, as CSV (RFC 4180, a header row) or a JSON array.
#pragma once

int runExport();
