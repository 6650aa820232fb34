/*
 * KORVA_DLL: public C interface of the KORVA engine library
 * (libKORVA_DLL.so on Linux).
 *
 * For outside callers: C and C++ programs, scripts through a foreign-function
 * interface, spreadsheet macros.  Conventions of every entry:
 *   - every argument is passed by reference (a pointer), except the text
 *     lengths, which are 64-bit integers passed by value after all other
 *     arguments;
 *   - texts are blank-padded character blocks without a terminating NUL;
 *     their trailing blanks are ignored;
 *   - reals are 64-bit doubles, counts, codes and flags 32-bit integers;
 *   - a logical is a 32-bit integer, true = -1 and false = 0; only its lowest
 *     bit is tested;
 *   - an optional argument is absent when its pointer is NULL;
 *   - no entry returns a value or keeps a reference to an argument.
 * The engine runs one call at a time per process: do not call it from
 * several threads at once.
 */
#ifndef KORVA_DLL_H
#define KORVA_DLL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(KORVA_BUILDING_LIBRARY)
#define KORVA_API __attribute__((visibility("default")))
#else
#define KORVA_API
#endif

/* Logical value: -1 true, 0 false. */
typedef int32_t korva_logical;

/*
 * Appends one stamped line with `message` (message_length characters) to the
 * run log KORVA_log.txt and first prints the console line
 * " add2logAPI2 gLogName :KORVA_log.txt".
 */
KORVA_API void add2logAPI2(const char *message, int64_t message_length);

/*
 * Prints " add2logAPI gLogName :KORVA_log.txt", then:
 *   new_log != NULL: starts a new run log (its value is never read: presence
 *                    alone counts); the message is not used;
 *   new_log == NULL: appends one stamped line with `message`.
 */
KORVA_API void ADD2LOGAPI(const char *message, const korva_logical *new_log,
                          int64_t message_length);

/*
 * Looks up the environment variable `name` (name_length characters, trailing
 * blanks ignored) and copies its value into `value`, cut or blank-padded to
 * value_length characters.  A missing or empty variable yields blanks.
 * Problems are reported on the console; nothing is returned.
 */
KORVA_API void EnvironmentVariableValue(const char *name, char *value,
                                        int64_t name_length,
                                        int64_t value_length);

#ifdef __cplusplus
}
#endif

#endif /* KORVA_DLL_H */
