/*
 * Turns argv into a CommandLine record without starting any window. The arguments are carried byte
 * for byte as Latin-1 QStrings through a QCommandLineParser that knows every option of the three
 * commands, plus the toolkit's hidden ones. The first positional word picks export, import or
 * find, and the options are then checked against that command's rules. A broken rule ends with
 * Action::Error, carrying the reason and a usage text that names the program "pemla". On an
 * otherwise valid line, --help and then --version replace the chosen action, and --data is copied
 * for every action that is not an error.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>

#include "find/find_index.h"

namespace app {

namespace {

// Arguments are bytes. Carried through the parser as Latin-1 they come back unchanged, so a
// folder name that is no valid UTF-8 still names the same folder.
QString fromBytes(const char* bytes) {
    // fromLatin1 gives each byte 0–255 the code point of the same value, and toBytes maps it back.
    // For example, the UTF-8 pair 0xC3 0xA9 travels as U+00C3 U+00A9 and returns as the same two
    // bytes.
    return QString::fromLatin1(bytes);
}
// Only the inverse of fromBytes for text whose characters all lie at or below U+00FF.
std::string toBytes(const QString& text) {
    return text.toLatin1().toStdString();
}

}  // namespace

// The steps run in a fixed order: parse, then the --map and --delimiter checks, then one chain of
// rule checks. Each check that fails overwrites `reason`, so only the last failure found is
// reported. A parse error or a failed rule in the chain replaces any --map or --delimiter
// complaint.
CommandLine parseCommandLine(int argc, const char* const* argv) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Keeps a catalogue of the titles on your discs.\n"
                       "The data folder is --data, else $PEMLA_DATA, else $XDG_DATA_HOME/pemla\n"
                       "(by default ~/.local/share/pemla).\n\n"
                       "Commands (no display needed):\n"
                       "  export LIST   Writes the list's report to standard output or --output:\n"
                       "                the text report, --html the HTML page (the export\n"
                       "                dialog's other settings apply), or --csv a CSV file.\n"
                       "  import LIST FILE.csv\n"
                       "                Adds the rows of a CSV file to the list (created when\n"
                       "                missing) as the Add button would, in one go. Columns\n"
                       "                are found by their names unless --map says.\n"
                       "  find TEXT     Prints every entry of every list that holds TEXT, letter\n"
                       "                case and accents ignored: list, article number, title,\n"
                       "                type, discs and information, separated by tabs, or\n"
                       "                --csv a CSV file. Ends with 0 when something matched,\n"
                       "                1 when nothing did, 2 on an error."));
    // Help and version are ordinary options read with isSet after parse(), so the parser itself
    // never prints or ends anything.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and ends."));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("Keeps the catalogue in <folder>."),
                                  QStringLiteral("folder"));
    const QCommandLineOption html(QStringLiteral("html"),
                                  QStringLiteral("export: the HTML page instead of the text."));
    const QCommandLineOption articles(QStringLiteral("article-numbers"),
                                      QStringLiteral("export: with the article numbers."));
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("export, find: writes CSV (UTF-8)."));
    const QCommandLineOption output(
        QStringLiteral("output"), QStringLiteral("export: writes to <file>, not standard output."),
        QStringLiteral("file"));
    const QCommandLineOption scope(QStringLiteral("list"),
                                   QStringLiteral("find: searches only <list>."),
                                   QStringLiteral("list"));
    const QCommandLineOption field(
        QStringLiteral("field"),
        QStringLiteral("find: searches <field>: any (the default), title, type, information "
                       "or article."),
        QStringLiteral("field"));
    const QCommandLineOption exact(QStringLiteral("exact"),
                                   QStringLiteral("find: letter case and accents as typed."));
    const QCommandLineOption map(
        QStringLiteral("map"),
        QStringLiteral("import: fills <field> (title, type, discs or information) from a column "
                       "or a template of {Column} placeholders; once per field."),
        QStringLiteral("field=template"));
    const QCommandLineOption delimiter(
        QStringLiteral("delimiter"),
        QStringLiteral("import: <c> separates the fields (one character, or tab)."),
        QStringLiteral("c"));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"),
        QStringLiteral("import: shows what each row would become and writes nothing."));
    // The toolkit's own options, taken by it when the windows are made.
    QCommandLineOption platform(QStringLiteral("platform"), QString(), QStringLiteral("name"));
    QCommandLineOption style(QStringLiteral("style"), QString(), QStringLiteral("name"));
    // Registering the toolkit's options keeps parse() from rejecting them as unknown, and
    // HiddenFromHelp keeps them out of the usage text.
    platform.setFlags(QCommandLineOption::HiddenFromHelp);
    style.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({help, version, data, html, articles, csv, output, scope, field, exact, map,
                       delimiter, dryRun, platform, style});
    // The toolkit's options are written with one dash ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << fromBytes(argv[i]);
    // parse() takes the first element as the program's name and skips it; when argc is 0, this
    // placeholder fills that place so no real argument is lost.
    if (arguments.isEmpty()) arguments << QStringLiteral("pemla");

    // The parser names the program by how it was started; the usage names it by its name.
    QString usage = parser.helpText();
    // The parser's help text is kept from its first newline on, which drops its own first "Usage:"
    // line in favour of four lines, one per form of the command.
    usage = QStringLiteral(
                "Usage: pemla [options]\n"
                "       pemla [--data <folder>] export LIST [--html] [--article-numbers]"
                " [--csv] [--output <file>]\n"
                "       pemla [--data <folder>] import LIST FILE.csv [--map <field=template>]..."
                " [--delimiter <c>] [--dry-run]\n"
                "       pemla [--data <folder>] find TEXT [--list <list>] [--field <field>]"
                " [--exact] [--csv]") +
            usage.mid(usage.indexOf(u'\n'));

    CommandLine result;
    // A failed parse is not acted on here. The positional words are still gathered, but the
    // parser's error text later replaces every other reason.
    const bool parsed = parser.parse(arguments);
    for (const QString& argument : parser.positionalArguments()) {
        result.positional.push_back(toBytes(argument));
    }
    // The command words are compared as bytes; for example "export" must be the first positional
    // word, wherever the options stand.
    const std::vector<std::string>& words = result.positional;
    const bool exporting = !words.empty() && words[0] == "export";
    const bool importing = !words.empty() && words[0] == "import";
    const bool finding = !words.empty() && words[0] == "find";
    const std::string fieldName = toBytes(parser.value(field));
    QString reason;
    // Each --map value is split at its first '=' and the part before it is looked up in
    // catalogue::kImportFields. For example, "--map title=Name" finds "title" and stores "Name"
    // under that field's index.
    for (const QString& choice : parser.values(map)) {
        const qsizetype equals = choice.indexOf(u'=');
        // The lookup yields the field's index, or kImportFields.size() when the name is not one of
        // them.
        const std::size_t k =
            std::ranges::find(catalogue::kImportFields, toBytes(choice.left(equals))) -
            catalogue::kImportFields.begin();
        // The equals < 0 test is needed because left(-1) returns the whole value, so a bare "--map
        // title" would otherwise match a field name.
        if (equals < 0 || k == catalogue::kImportFields.size()) {
            reason = QStringLiteral(
                "--map takes FIELD=TEMPLATE, FIELD one of title, type, discs or information.");
        } else if (result.fieldChoices[k]) {
            // A field given a second time is refused, and the first choice stays stored.
            reason = QStringLiteral("--map gives the %1 twice.").arg(choice.left(equals));
        } else {
            result.fieldChoices[k] = toBytes(choice.mid(equals + 1));
        }
    }
    // The value is read even when --delimiter is absent, but it is only used under isSet.
    const std::string separator = toBytes(parser.value(delimiter));
    if (parser.isSet(delimiter)) {
        if (separator == "tab") {
            result.delimiter = '\t';
        } else if (separator.size() == 1 && separator.find_first_of("\"\r\n") != 0) {
            result.delimiter = separator[0];
        } else {
            reason = QStringLiteral(
                "--delimiter takes one character (or tab), not a quote or a line break.");
        }
    }
    // The parse error comes first because the positional words of a line that did not parse cannot
    // be trusted.
    if (!parsed) {
        reason = parser.errorText();
    } else if (exporting && words.size() != 2) {
        reason = QStringLiteral("export takes one list name.");
    } else if (importing && words.size() != 3) {
        reason = QStringLiteral("import takes a list name and a CSV file.");
    } else if (finding && (words.size() != 2 || words[1].empty())) {
        reason = QStringLiteral("find takes one text, which is not empty.");
    } else if (parser.isSet(field) && std::ranges::find(finding::kFieldNames, fieldName) ==
                                          std::end(finding::kFieldNames)) {
        // --field is checked against finding::kFieldNames whatever the command, so "export X
        // --field foo" reports the bad field rather than "goes with find only".
        reason = QStringLiteral("--field takes any, title, type, information or article.");
    } else if (!exporting && !importing && !finding && !words.empty()) {
        // No positional word at all means Action::Run; an unknown first word such as "list" gives
        // "Unexpected argument 'list'."
        reason = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments()[0]);
    } else if (parser.isSet(html) && parser.isSet(csv)) {
        reason = QStringLiteral("--html and --csv cannot go together.");
    } else {
        // The three loops run only once every rule above has passed. A later offending option
        // overwrites an earlier one: "export X --exact --dry-run" reports --dry-run. names()[0] is
        // each option's single long name.
        for (const QCommandLineOption* option : {&html, &articles, &output}) {
            if (!exporting && parser.isSet(*option)) {
                reason = QStringLiteral("--%1 goes with export only.").arg(option->names()[0]);
            }
        }
        for (const QCommandLineOption* option : {&scope, &field, &exact}) {
            if (!finding && parser.isSet(*option)) {
                reason = QStringLiteral("--%1 goes with find only.").arg(option->names()[0]);
            }
        }
        for (const QCommandLineOption* option : {&map, &delimiter, &dryRun}) {
            if (!importing && parser.isSet(*option)) {
                reason = QStringLiteral("--%1 goes with import only.").arg(option->names()[0]);
            }
        }
        // --csv belongs to two commands, so it gets its own test outside the loops.
        if (!exporting && !finding && parser.isSet(csv)) {
            reason = QStringLiteral("--csv goes with export and find only.");
        }
    }
    // The error text is "pemla: " and the reason, then the full usage on the following lines.
    if (!reason.isEmpty()) {
        result.action = CommandLine::Action::Error;
        result.output = toBytes(QStringLiteral("pemla: %1\n%2").arg(reason, usage));
        return result;
    }
    // words[1], and for import words[2], exist because of the size checks above. The export-only
    // flags and --dry-run can only be set for their own command, since the checks above turn any
    // other use into an error.
    if (exporting || importing) {
        result.action = exporting ? CommandLine::Action::Export : CommandLine::Action::Import;
        result.list = words[1];
        if (importing) result.file = words[2];
        result.dryRun = parser.isSet(dryRun);
        result.html = parser.isSet(html);
        result.articleNumbers = parser.isSet(articles);
        result.csv = parser.isSet(csv);
        if (parser.isSet(output)) result.outputFile = toBytes(parser.value(output));
    }
    // The field stays "any" unless --field was given; by now its name is known to be one of
    // kFieldNames.
    if (finding) {
        result.action = CommandLine::Action::Find;
        result.text = words[1];
        if (parser.isSet(scope)) result.scope = toBytes(parser.value(scope));
        if (parser.isSet(field)) result.field = fieldName;
        result.exact = parser.isSet(exact);
        result.csv = parser.isSet(csv);
    }
    // Help and version are checked last, so they override a valid export, import or find; the
    // command's fields stay filled. When both are given, --help wins.
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.output = toBytes(usage);
    } else if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.output = "pemla " PEMLA_VERSION "\n";
    }
    // The data folder is copied for Run, Help, Version and every command; an Error returns before
    // this point.
    if (parser.isSet(data)) result.dataFolder = toBytes(parser.value(data));
    return result;
}

}  // namespace app
