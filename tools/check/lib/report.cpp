// Findings as text, the summary line, the exit status and the nearest-name suggestion.
#include <algorithm>
#include <cctype>

#include "tools/check/lib/check.h"

namespace check {

// Turns a finished report into what the user sees: a line of text for a finding, a closing count
// and an exit status. countOf supplies the numbers for both the summary and the status, and an
// unreadable report is settled before any counting. Separately, nearestName picks the known name
// closest to a misspelt word, using an edit distance counted in half steps.
std::string formatFinding(const std::string& gameDir, const Finding& finding) {
  std::string prefix = gameDir;
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  std::string file = finding.file;
  if (file.empty()) {
    file = prefix;  // the game folder itself
  } else if (!prefix.empty() && file.front() != '/') {
    file = prefix + "/" + file;
  }
  return file + ":" + std::to_string(finding.line) + ": " +
         (finding.severity == Severity::kError ? "error: " : "warning: ") + finding.message;
}

int32_t countOf(const Report& report, Severity severity) {
  return static_cast<int32_t>(
      std::count_if(report.findings.begin(), report.findings.end(),
                    [severity](const Finding& f) { return f.severity == severity; }));
}

std::string summaryLine(const Report& report) {
  if (report.unreadable) return "quorvel-check: the game folder cannot be read";
  const int32_t errors = countOf(report, Severity::kError);
  const int32_t warnings = countOf(report, Severity::kWarning);
  return "quorvel-check: " + std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
         std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
}

int exitStatus(const Report& report, bool warningsAsErrors) {
  if (report.unreadable) return 2;
  if (countOf(report, Severity::kError) > 0) return 1;
  if (warningsAsErrors && countOf(report, Severity::kWarning) > 0) return 1;
  return 0;
}

namespace {

// Edit distance in half steps: a change of letter case costs 1, any other edit 2, and swapping two
// neighbouring characters 2.
int32_t distance(const std::string& a, const std::string& b) {
  const size_t n = a.size(), m = b.size();
  // d[i][j] is the lowest cost found for turning the first i characters of a into the first j of
  // b, so the last cell holds the answer.
  std::vector<std::vector<int32_t>> d(n + 1, std::vector<int32_t>(m + 1, 0));
  for (size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int32_t>(2 * i);
  for (size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int32_t>(2 * j);
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      int32_t change = 2;
      if (a[i - 1] == b[j - 1]) {
        change = 0;
      } else if (std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                 std::tolower(static_cast<unsigned char>(b[j - 1]))) {
        change = 1;
      }
      d[i][j] = std::min({d[i - 1][j] + 2, d[i][j - 1] + 2, d[i - 1][j - 1] + change});
      // Without this case a swap would count as two changes: FNOT against FONT costs 2 here
      // instead of 4.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 2);
      }
    }
  }
  return d[n][m];
}

}  // namespace

std::string nearestName(const std::string& word, const std::vector<std::string>& names) {
  if (word.empty()) return "";
  std::string best;
  int32_t bestDistance = 0;
  for (const std::string& name : names) {
    const int32_t d = distance(word, name);
    // The strict comparison keeps the earlier name on a tie, so the order of names decides.
    if (best.empty() || d < bestDistance) {
      best = name;
      bestDistance = d;
    }
  }
  // Close enough: letter case alone, or about one edit in four characters (at least two edits).
  const int32_t allowed = std::max<int32_t>(4, static_cast<int32_t>(word.size()) / 2);
  // Words of up to nine characters get the floor of 4 half steps; one of 12 gets 6, or three full
  // edits. Distance 0 means the word is itself a name, so there is nothing to suggest.
  if (best.empty() || bestDistance == 0 || bestDistance > allowed) return "";
  return best;
}

}  // namespace check
