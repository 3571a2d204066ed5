/* pyrle: calculation engine for shell-and-tube heat exchangers and pressure vessels.
 *
 * A host loads libpyrle.so, registers its services with pyrle_set_host and calls
 * EN (or ENTL) once per job. The engine returns nothing: progress, fatal texts and
 * results reach the host through its services and through the output files. One
 * run at a time per loaded engine, on the caller's thread.
 */
#ifndef PYRLE_ENGINE_H
#define PYRLE_ENGINE_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define PYRLE_API __attribute__((visibility("default")))
#else
#define PYRLE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The host's services. A null entry, a table too short to hold it (see size), or
 * no table at all makes the engine use a quiet stand-in: no prompts (every input
 * box is cancelled), code edition year 0 (the engine's own material databanks
 * serve), no rich-text builder, no material libraries.
 *
 * Numbers in brackets are the ordinals of the host services library the engine
 * was designed against. Texts are passed with their lengths unless said otherwise. */
typedef struct PyrleHost {
    /* sizeof(PyrleHost) as the host was built; entries past it count as null, so a
     * host built against an older header keeps working when entries are appended. */
    size_t size;

    /* [15] trace level 1..9 from the job's first heading line. */
    void (*trace_level)(int64_t level);
    /* [18] progress or trace line: level 1, 2 or 3. */
    void (*progress)(int64_t level, const char* text, int64_t length);
    /* [21] notice after a fatal start-up text; the run goes on when it returns. */
    void (*abort_run)(void);
    /* [25] a file that cannot be opened. */
    void (*file_not_opened)(const char* path, int64_t length);
    /* [29] the output section is complete. */
    void (*output_complete)(void);
    /* [33] the user-data directory: writes at most capacity characters and
     * returns how many it wrote. */
    int64_t (*user_data_dir)(char* buffer, int64_t capacity);
    /* [35] a further directory, as [33]; 0 or less means the job directory. */
    int64_t (*further_dir)(char* buffer, int64_t capacity);
    /* [39] the ASME code edition year; 0 when the host's ASME material library is
     * not to be used. */
    int64_t (*code_year)(void);
    /* [41] a message line of at most 80 characters, zero-terminated. */
    void (*message)(const char* text);
    /* [48] a further host setting kept beside the year. */
    int64_t (*host_setting)(void);

    /* Host log: the start and end lines of a run, zero-terminated. */
    void (*write_log)(const char* text);

    /* Input box: line_count prompt lines of line_length characters each; the answer
     * buffer holds answer_length characters, blank-padded. Returns -1 cancelled,
     * 0 confirmed, any other value asks for the box to be shown again. */
    int64_t (*input_box)(const char* prompt_lines, int64_t line_length, int64_t line_count,
                         char* answer, int64_t answer_length);
    /* User-material dialog: name buffer (filled), material number, three
     * zero-terminated labels with their lengths including the zero, five results.
     * Returns as input_box. */
    int64_t (*user_material_dialog)(char* name, int64_t name_length, int64_t material,
                                    const char* label1, int64_t length1,
                                    const char* label2, int64_t length2,
                                    const char* label3, int64_t length3,
                                    int64_t* result1, int64_t* result2, float* result3,
                                    float* result4, int64_t* result5);

    /* Rich-text report builder. When rtf_is_enabled answers non-zero, report pages,
     * breaks and sections go to it instead of the report output file. */
    int32_t (*rtf_is_enabled)(void);
    int32_t (*rtf_parse)(const char* template_path, const char* record_code, const char* fields);
    int32_t (*rtf_page_break)(void);
    int32_t (*rtf_component_break)(void);
    int32_t (*rtf_toc_break)(void);
    int32_t (*rtf_section_start)(const char* name);
    int32_t (*rtf_section_end)(void);

    /* Material libraries. The property entries fill values (30 floats), status and
     * text (an 80-character text handed as text_words four-character words). */
    void (*asmemat_prop)(float* selector, float* mode, float* units, float* currency,
                         int64_t* material, float* temperature, float* values, int64_t* status,
                         char* text, int32_t text_words);
    float (*asmemat_price)(int64_t* material, int64_t* units);
    void (*asmemat_set_division)(float* division);
    void (*enmat_prop)(float* selector, float* mode, float* units, float* currency,
                       int64_t* material, float* temperature, float* values, int64_t* status,
                       char* text, int32_t text_words);
    void (*jismat_prop)(float* selector, float* mode, float* units, float* currency,
                        int64_t* material, float* temperature, float* values, int64_t* status,
                        char* text, int32_t text_words);

    /* Printing and page display. */
    /* Print settings for a report (its path): the PDF file to write into
     * pdf_path (zero-terminated, at most capacity characters with the zero),
     * paper 0 A4 or 1 Letter, the first and last page to print, the copies; the
     * engine fills them with its proposal first (the report's name with ".pdf",
     * A4, pages 1 to 1000, one copy). Returns 1 to print, 0 to print nothing.
     * Without the entry the proposal stands. */
    int32_t (*print_settings)(const char* report_path, char* pdf_path, int32_t capacity, int32_t* paper,
                              int32_t* first_page, int32_t* last_page, int32_t* copies);
    /* Asked between printed pages: non-zero cancels the print job. */
    int32_t (*print_cancel)(void);
    /* The clipboard receives a metafile picture: its mapping mode, its extents and
     * the Windows metafile (header and records, length bytes). */
    void (*clipboard_metafile)(int32_t map_mode, int32_t x_extent, int32_t y_extent, const unsigned char* bits,
                               int64_t length);
    /* Window surfaces: the character screen and the page display draw on a window
     * the host lends. Window handles are the host's own (EN's first argument).
     * With no entry nothing is drawn, no caret is shown and the colours are the
     * engine's own. */
    /* Lends a surface for the window's client area: *cairo_context receives a
     * cairo_t* in device pixels (origin top left), *width and *height its size.
     * Returns 1 when it lends one; the engine then draws and calls
     * window_surface_end with the same context. */
    int32_t (*window_surface_begin)(int64_t window, void** cairo_context, int32_t* width, int32_t* height);
    void (*window_surface_end)(int64_t window, void* cairo_context);
    /* The caret: action 0 removes it, 1 makes one of width x height, 2 shows
     * it, 3 moves it to (x, y). Arguments an action does not use are 0. */
    void (*window_caret)(int64_t window, int32_t action, int32_t x, int32_t y, int32_t width, int32_t height);
    /* A rectangle of the window (pixels) to paint again, erased first when
     * erase is not 0. */
    void (*window_invalidate)(int64_t window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                              int32_t erase);
    /* The default beep. */
    void (*beep)(void);
    /* A colour of the host's windows as red + 256 green + 65536 blue: which 1
     * active caption, 2 inactive caption, 3 active caption text, 4 inactive
     * caption text, 5 highlight, 6 highlight text. Returns 1 when it gives one. */
    int32_t (*window_colour)(int32_t which, uint32_t* colour);

    /* ASME material library: the external-pressure chart factor of a material.
     * In: material number, metal temperature (F), factor A, a chart number to use
     * instead of the material's (0: the material's), status 1. Out, when status
     * comes back 1 to 4: the yield (psi), the factor B (psi), the chart's modulus
     * (psi) and three chart words (group, curve, 1 or 2). Any other status: the
     * library has no chart for the material. Asked only while code_year answers
     * non-zero. */
    void (*asmemat_epchr)(int64_t* material, float* temperature, float* yield, float* factor_a,
                          float* factor_b, float* modulus, float* chart, float* chart_override,
                          int64_t* status);

    /* The report output file for this run: writes at most capacity characters of
     * its path and returns how many it wrote; 0 or less (or no entry) gives the
     * job folder's output name with ".RVO". A host that puts the run's files in
     * place only when the run has ended names a file of its own here. */
    int64_t (*report_path)(char* buffer, int64_t capacity);
} PyrleHost;

/* Registers the host's services for the following runs; the table is copied.
 * Null restores the quiet stand-in. */
PYRLE_API void pyrle_set_host(const PyrleHost* host);

/* One complete run. install_dir ends in a folder separator; job_path names the job
 * exchange file (".RVT"); run_option such as "BATCH"; output_name a bare file name
 * (its first six characters prefix the scratch files); result_file the result
 * record file, appended to. */
PYRLE_API void EN(int32_t window, const char* install_dir, const char* job_path,
                  const char* run_option, const char* output_name, const char* result_file);

/* As EN, with the host's tube-layout handle, which makes the tube-layout component
 * of the install folder usable. */
PYRLE_API void ENTL(int32_t window, const char* install_dir, const char* job_path,
                    const char* run_option, const char* output_name, const char* result_file,
                    void** tube_layout_handle);

/* Accessors of the paths of the last run, zero-terminated. */
PYRLE_API const char* GetInstallDir(void);
PYRLE_API const char* GetTempDir(void);
PYRLE_API const char* GetJobDir(void);
PYRLE_API const char* GetJobName(void);
PYRLE_API const char* GetOutputName(void);

/* Small services offered to a host. */
PYRLE_API int32_t GetEnvText(const char* name, char* buffer, int32_t capacity);
PYRLE_API int32_t SetEngineInt(int32_t value);
PYRLE_API int32_t GetEngineInt(void);
PYRLE_API int32_t FindInstallDir(const char* module_path, char* buffer, int32_t capacity);
PYRLE_API void MakeTimeTag(char buffer[7]);

/* Property curves of the job's fluids, as the last run's job file gave them: three
 * sets (1 to 3) of up to three levels, each level one pressure and a curve of up to
 * 23 points. Quantities 1 to 21 are those of a point (20 the temperature, 17 the
 * second abscissa, 4 the vapour fraction whose values 1 and 0 the limit tables
 * record); 101 to 104 the limit tables (temperature at quantity 4 = 1, at 0;
 * quantity 17 at 1, at 0); 201 to 250 the extension quantities. Every argument is
 * passed by reference. A missing answer is the marker -1.0E35 or 0, also for a
 * set, level or quantity outside these. Call PRPCLN after a run, before any
 * evaluation: until then a run's curves answer as none. */
PYRLE_API void PRPCLN(void);
/* mode 1: x is a temperature; any other mode: x is a quantity-17 value. */
PYRLE_API float PRPVAL(int64_t* mode, int64_t* quantity, float* x, float* pressure, int64_t* set);
PYRLE_API float PRPINV(int64_t* mode, int64_t* quantity, float* x, float* pressure, int64_t* set);
PYRLE_API float PRPEXT(int64_t* quantity, float* x, float* pressure, int64_t* set);
/* direction 1 scans each curve from its low quantity-17 end, any other from its high end. */
PYRLE_API float PRPTEM(float* t, float* pressure, int64_t* set, int64_t* direction);
PYRLE_API float PRPSCU(float* t, int64_t* level, int64_t* set);
PYRLE_API float PRPSCD(float* t, int64_t* level, int64_t* set);
PYRLE_API void PRPRNT(float* lowest, float* highest, int64_t* level, int64_t* set);
PYRLE_API void PRPRNS(float* lowest, float* highest, int64_t* level, int64_t* set);
/* 0 in order; 1 the temperatures do not run one way along quantity 17; 2 two
 * successive temperatures lie within 0.001. */
PYRLE_API int64_t PRPCHK(int64_t* set);
PYRLE_API int64_t PRPNLV(int64_t* set);
PYRLE_API void PRPCLR(int64_t* set);
/* table 1: the point table, 2: the extension table; axis and order 1: temperature,
 * 2: quantity 17. */
PYRLE_API float PRPCRV(int64_t* table, float* x, int64_t* axis, int64_t* order, int64_t* level, int64_t* set,
                       int64_t* quantity);
PYRLE_API float PRPLIN(float* x, float* x1, float* y1, float* x2, float* y2, int64_t* quantity);
/* values and order hold count entries each; pair receives two entry numbers. */
PYRLE_API void PRPBRK(float* x, const float* values, int64_t* pair, const int64_t* order, int64_t* count);
PYRLE_API void PRPSRT(int64_t* order, const float* values, int64_t* count);
PYRLE_API void PRPSR2(int64_t* order, const float* values, const float* second, int64_t* count, int64_t* tie);
/* The pressure of a level of a set; the marker where the level has none. */
PYRLE_API float GetCurveLevel(int64_t* level, int64_t* set);
/* Drawings, metafiles and the plain-text report. Names are taken in the job
 * folder of the last run; an absolute name stands as it is, and with no job
 * folder a relative name is refused. Failures reach the host's message service. */
/* A text drawing (".RVD" added to a name without a dot) to a binary one (".RFD"). */
PYRLE_API void ConvertDrawingToBinary(const char* name);
/* Appends drawing 1 of a text or binary drawing to a binary drawing file. */
PYRLE_API void WriteDrawingFile(const char* input_name, const char* output_name, const char* title);
/* Appends any file to a binary drawing file as the text of a one-record drawing. */
PYRLE_API void WrapFileAsDrawing(const char* file_name, const char* output_name, const char* title);
/* Drawing 1 of a drawing as a placeable metafile, 9800 units across, in a
 * window of width x height. */
PYRLE_API void ConvertDrawingToMetafile(const char* drawing_name, const char* metafile_name, int32_t width,
                                        int32_t height);
/* The report output file as plain text: page rows without their control codes
 * and masks, no picture or page-break lines. Each returns 1 when written. */
PYRLE_API int32_t WriteOutputText(const char* report_path, const char* export_path);
/* output_base + ".RVO" to export_base + ".RVX". */
PYRLE_API int32_t ExportOutputText(const char* export_base, const char* output_base);
/* The last run's report to the job name + ".RVX" in the job folder. */
PYRLE_API int32_t ExportJobOutputText(void);
/* Copies source_base + ".RVO" to the end of target_base + ".RVO" when copy is
 * not 0; the first two arguments are not used. */
PYRLE_API void SaveOutputAs(int32_t unused1, int32_t unused2, const char* target_base, const char* source_base,
                            int32_t copy);
/* Appends the source file to the target. */
PYRLE_API void CopyOutputFile(const char* source_path, const char* target_path);
/* The engine keeps no selection: nothing is copied. */
PYRLE_API void CopySelectionToClipboard(int32_t window, int32_t as_bitmap);

/* Printing and page display of a report output file (".RVO"). A relative path is
 * taken in the job folder of the last run. Pages per sheet (1, 2 or 4) come from
 * the settings file RVOXSCRN.INI, section "Print Format", key "Output". */
/* Prints the report to the PDF file that the host's print_settings names; silent
 * 1 prints pages 1 to 1000 once, whatever the host asks. 1 when the PDF was
 * written whole; a job that ends early leaves no PDF and tells the host. */
PYRLE_API int32_t PrintOutputFile(int64_t owner_window, int64_t module, const char* report_path, int32_t silent);
/* 0 a proportional font, 1 plain mode (a fixed font, the rows as they stand). */
PYRLE_API void SetPrintFontMode(int32_t mode);
PYRLE_API int32_t IsDoubleByteLead(int32_t character);
PYRLE_API int32_t IsNumberChar(int32_t character);
/* Splits the report into stored pages (at most 100) for the window; 1 when a
 * page holds rows. */
PYRLE_API int32_t OpenPageDisplay(int64_t window, const char* report_path);
/* As OpenPageDisplay with one page a sheet and no window: 0, or -1 when no page
 * holds rows. */
PYRLE_API int32_t PaginateForPrint(const char* report_path);
PYRLE_API int32_t PaginateReportFile(int64_t window, const char* report_path);
/* Draws sheet (from 0) on the window the host lends (window_surface_begin); 1
 * when it was drawn. */
PYRLE_API int32_t PaintSheet(int64_t window, int32_t sheet);
/* Hands the sheet to the host's clipboard_metafile as a metafile picture
 * (mapping mode 8, extents 14960 by 19964); 1 when it was handed. */
PYRLE_API int32_t CopySheetToClipboard(int64_t window, int32_t sheet);

/* The character screen: 80 columns by 25 rows drawn on the window the host lends
 * (window_surface_begin); EN and ENTL keep their window argument as the engine
 * window. A cell n lies at row n / 80 and column n % 80 (from 0). Character and
 * attribute arrays hold one byte a cell; attributes 0 to 8 are the colours of
 * AttributeColours, "u" or "v" in column 80 underlines the row. */
PYRLE_API void SetEngineWindow(int64_t window);
PYRLE_API int64_t GetEngineWindow(void);
/* The host's two font handles (kept; the screen draws Arial of the cell's
 * height, the second font bold) and the window's width and height in pixels. */
PYRLE_API void SetScreenMetrics(int64_t second_font, int64_t text_font, int32_t width, int32_t height);
/* 1920 characters and 1920 attributes (rows 1 to 24), then a repaint. */
PYRLE_API void LoadScreen(const char* characters, const char* attributes);
PYRLE_API void RepaintScreen(void);
PYRLE_API void PaintScreen(void);
PYRLE_API void DrawScreenCells(void);
/* count cells from first_cell (at most 2000); column 80 takes column 79's
 * attribute in the caller's array. */
PYRLE_API void DrawScreenRun(const char* characters, char* attributes, int32_t count, int32_t first_cell);
PYRLE_API void DrawFramedCell(int32_t character, int32_t attribute, int32_t cell);
PYRLE_API void DrawScreenLines(int32_t first_row, int32_t row_count);
PYRLE_API void DrawScreenPictures(void);
PYRLE_API void DrawTitleActive(void);
PYRLE_API void DrawTitleInactive(void);
PYRLE_API void LoadSystemColours(int32_t active);
/* Colours as red + 256 green + 65536 blue. */
PYRLE_API void AttributeColours(int32_t attribute, int32_t* background, int32_t* text_colour);
/* point receives x and y. */
PYRLE_API void CellOrigin(int32_t cell, int32_t* point);
/* point: x in the low, y in the high 32 bits. */
PYRLE_API void CellFromPoint(int64_t point, int32_t* cell);
PYRLE_API void PlaceCaret(int32_t cell);
PYRLE_API void InvalidateCells(int32_t first_cell, int32_t count);
PYRLE_API void DrawTextAt(int32_t x, int32_t y, const char* text);
/* Line cells of a page text (80 columns a row): -1 start, 0 through, 1 end,
 * -99 none; IsLineChar 1 for a line-drawing character. */
PYRLE_API int32_t HorizontalJoint(const char* cell_text, int32_t cell);
PYRLE_API int32_t VerticalJoint(const char* cell_text, int32_t cell);
PYRLE_API int32_t IsLineChar(const char* text, int32_t cell);
PYRLE_API void CellLabel(char* buffer, int32_t capacity, int32_t cell);
/* slots: 20 slots of slot_capacity characters; slots 1 to 19 receive the words,
 * count the number of words + 1. */
PYRLE_API void SplitWords(const char* text, int32_t* count, char* slots, int32_t slot_capacity);
PYRLE_API void GetJobAndOutputName(char* job_name, int32_t job_capacity, char* output_name,
                                   int32_t output_capacity);
PYRLE_API void ScreenBeep(void);
/* record receives red, green and blue. */
PYRLE_API void SplitColour(int32_t* record, int32_t colour);
PYRLE_API int32_t GetScreenState(void);

/* Install-folder utilities, on the folders and output name of the last run. No
 * shell runs: a program is a relative name inside the install folder (no "..",
 * no absolute path, links resolved). */
/* mode 0 waits and answers the exit code, mode 1 answers the process id; any
 * other mode, a refused name or a failed start answers -1. The arguments end
 * before the first null one or one that starts with a blank. */
PYRLE_API int64_t RunInstallProgram(int32_t mode, const char* program, const char* argument1,
                                    const char* argument2, const char* argument3, const char* argument4);
/* The first word names the program, the other words are its arguments; it is
 * not waited for. 32 when it started, 2 when refused or not started. */
PYRLE_API int32_t RunCommand(const char* command_line);
PYRLE_API int32_t B_WINEXE(const char* command, int32_t length);
/* Deletes the regular files of the folder that match a bare pattern ("*", "?";
 * "*.TMP" appended when it has no "."). */
PYRLE_API void DeleteMatchingFiles(const char* folder, const char* pattern);
/* Says the output is complete ([29]), then deletes the run's scratch files
 * (unless another run holds them) and its .REX, .RVB and .XML files. */
PYRLE_API void DeleteJobTempFiles(void);
/* Six upper-case hex digits of the time, zero-ended. */
PYRLE_API void FormatTimeStamp(char buffer[7]);
/* No registry: 1, the key is not found. */
PYRLE_API void ProbeRegistryProductKey(int32_t* result);
/* A value of the settings file, zero-ended in the buffer; 1 when found. */
PYRLE_API int32_t ReadUserSetting(const char* section, const char* name, char* buffer, int32_t capacity);

#ifdef __cplusplus
}
#endif

#endif
