// The interface's documents: its manual page (roff "man" macros) and its
// markdown help, each built afresh as one text and written to a file as one
// record.
#include <cerrno>
#include <fstream>
#include <ostream>
#include <string>

#include "cli/command_line_interface.h"
#include "cli/conversions.h"
#include "cli/option_text.h"
#include "cli/string_utilities.h"
#include "engine/foundation/clock.h"
#include "engine/foundation/fixed_text.h"

namespace korva::cli {
namespace {

// "Jan" .. "Dec" for month 1 .. 12; three blanks for a month no clock gives.
std::string month_abbreviation(int month) {
  // Each name takes three letters, so month m starts at 3 * (m - 1): month 3 starts at 6 and gives
  // "Mar". The range check has to come first, since month 0 would make the offset negative before
  // the cast.
  constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  if (month < 1 || month > 12) return "   ";
  return std::string(kMonths.substr(static_cast<std::size_t>(3 * (month - 1)), 3));
}

// The year as four digits, zero-padded (a year below 1000 keeps its zeros).
std::string four_digit_year(int year) {
  return trimmed_copy(int32_to_zero_padded_text(static_cast<std::int32_t>(year), 4));
}

// The leading blank separates the field from the one before it, and the quotes let roff read a
// text with blanks as one macro argument.
std::string quoted_field(std::string_view text) { return " \"" + std::string(text) + "\""; }

}  // namespace

// Builds the whole page in memory before write_document opens the file. Each section begins with
// its own line break because roff only sees a macro at the start of a line.
void command_line_interface::write_man_page(std::string_view file_name,
                                            std::int32_t* status) const {
  const LocalTime now = current_time();
  const std::string program(text_of(program_name));
  const std::string release(text_of(version));
  std::string page = ".TH " + program + quoted_field("1") +
                     quoted_field(month_abbreviation(now.month) + " " + four_digit_year(now.year)) +
                     quoted_field("version " + release) + quoted_field(program + " Manual");
  page += "\n.SH NAME\n" + program + " - manual page for " + program + " version " + release;
  // The signature is trimmed because its option fragments begin with a blank, and roff takes a
  // leading blank as a line break.
  page += "\n.SH SYNOPSIS\n.B " + program + "\n" + trimmed_copy(signature_line());
  if (!is_blank(description)) page += "\n.SH DESCRIPTION\n" + *description;
  // Only the main command's options decide whether this section appears; the tests run left to
  // right so that front() is never asked of an empty list.
  if (groups && !groups->empty() && groups->front().option_count > 0) {
    // Header, examples and epilog are switched off: name, synopsis, description and examples have
    // sections of their own on this page.
    page += "\n.SH OPTIONS\n" + help_text(0, {}, true, true, true);
  }
  if (examples) {
    // Between .nf and .fi roff keeps the line breaks, so each example stays on its own line; .RS
    // and .RE bracket the indent.
    page += "\n.SH EXAMPLES\n.PP\n.nf\n.RS";
    for (const std::string& example : *examples) page += "\n" + std::string(trim_trailing(example));
    page += "\n.RE\n.fi\n.PP";
  }
  if (!is_blank(authors)) page += "\n.SH AUTHOR\n" + *authors;
  if (!is_blank(licence)) page += "\n.SH COPYRIGHT\n" + *licence;
  write_document(file_name, page, status);
}

// Uses the same building blocks as the manual page, but leaves out the signature, authors and
// licence. A blank description or an absent example list drops its heading too.
void command_line_interface::write_markdown_help(std::string_view file_name,
                                                 std::int32_t* status) const {
  std::string document;
  if (!is_blank(description)) document += "\n### Short description\n\n" + *description;
  if (groups && !groups->empty() && groups->front().option_count > 0) {
    // The last flag asks for markdown, which makes option_help_entry write switches as bullets
    // between backticks.
    document += "\n\n### Command line options:\n\n" + help_text(0, {}, true, true, true, true);
  }
  if (examples) {
    document += "\n### Examples";
    for (const std::string& example : *examples) {
      document += "\n\n`" + std::string(trim_trailing(example)) + "` ";
    }
  }
  write_document(file_name, document, status);
}

// Reports the result in one of two ways: through status when the caller passes one, which then
// also receives 0 on success, or else as a message on error_unit.
void command_line_interface::write_document(std::string_view file_name,
                                            const std::string& document,
                                            std::int32_t* status) const {
  const std::string path = trimmed_copy(file_name);
  // Cleared first so that a code left by an earlier, unrelated call is not reported as the reason
  // for this failure.
  errno = 0;
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (file) file << document << '\n';
  // Closing flushes the buffered text, so a write that fails only now still marks the stream
  // before the outcome is taken from it.
  if (file) file.close();
  // A document that did not reach its file is never dropped silently.
  const std::int32_t outcome = file ? 0 : (errno != 0 ? errno : 1);
  if (status != nullptr) {
    *status = outcome;
  } else if (outcome != 0) {
    *error_unit << text_of(program_name) << ": error: cannot write the file \"" << path << "\"!"
                << '\n';
  }
}

}  // namespace korva::cli
