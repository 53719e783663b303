// The task files of word and picture search (std.cfg, bmp.cfg): any bytes
// are read or refused with a reason, and a file the reader accepts can be
// written by the program and read back as the same cases, so what the
// therapist's tool writes from a read file loses nothing.

#include "FuzzSupport.h"

#include "FixedFields.h"
#include "TaskFile.h"

namespace {

qint64 layoutSize(const tTaskFile &file)
{
    qint64 size = 2 + tCfgSettings::Size;
    for (const auto &config : file.Configs)
        size += ShortTextSize + 4 + qint64(config->RowCount) * config->ColCount * ShortTextSize + 4 +
                qint64(config->IntroLines.size()) * ShortTextSize;
    return size;
}

bool sameCases(const tTaskFile &a, const tTaskFile &b)
{
    if (a.Configs.size() != b.Configs.size() || a.Settings.ShowTime != b.Settings.ShowTime ||
        a.Settings.Reserved != b.Settings.Reserved)
        return false;
    for (qsizetype i = 0; i < a.Configs.size(); ++i) {
        const tConfig &x = *a.Configs[i];
        const tConfig &y = *b.Configs[i];
        if (x.Title != y.Title || x.RowCount != y.RowCount || x.ColCount != y.ColCount ||
            x.IntroLines != y.IntroLines)
            return false;
        for (int row = 1; row <= x.RowCount; ++row)
            for (int col = 1; col <= x.ColCount; ++col)
                if (x.Cells(row, col).Text != y.Cells(row, col).Text)
                    return false;
    }
    return true;
}

// What the program and the data tool ask of every case they load.
void lookAt(const tConfig &config)
{
    const QString problem = ConfigProblem(config);
    for (int col = 1; col <= config.ColCount; ++col) {
        CategoryItems(config, col);
        CategoryQuestion(config, col);
    }
    if (problem.isEmpty()) {
        for (const QString &item : CategoryItems(config, tConfig::FirstCategoryCol)) {
            const int column = FindCategory(config, item);
            FUZZ_CHECK(column >= tConfig::FirstCategoryCol && column <= config.ColCount,
                       "a usable case places an item outside its categories");
            FUZZ_CHECK(ItemCellPosition(config, item).has_value(), "an item of a usable case is not found");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::messages();
    const QByteArray input = Fuzz::bytesOf(data, size);

    QString error;
    const std::optional<tTaskFile> read = ReadTaskFile(input, &error);
    if (!read) {
        FUZZ_CHECK(!error.isEmpty(), "a task file refused without a reason");
        return 0;
    }
    FUZZ_CHECK(!read->Configs.isEmpty(), "a task file without a case was accepted");
    FUZZ_CHECK(read->Configs.size() == Fuzz::u16At(input, 0), "case count differs from the file's");
    for (const auto &config : read->Configs) {
        FUZZ_CHECK(config->hasValidSize(), "a table outside 1..10 was accepted");
        lookAt(*config);
    }
    FUZZ_CHECK(layoutSize(*read) <= input.size(), "cases read from beyond the end of the file");

    // Every text read is at most 255 Windows-1252 characters: storable.
    const std::optional<QByteArray> written = WriteTaskFile(*read, &error);
    FUZZ_CHECK(written.has_value(), "a task file that was read cannot be written");
    FUZZ_CHECK(written->size() == layoutSize(*read), "written task file size differs from the layout");
    const std::optional<tTaskFile> again = ReadTaskFile(*written, &error);
    FUZZ_CHECK(again.has_value(), "the task file the program wrote cannot be read");
    FUZZ_CHECK(sameCases(*read, *again), "writing and reading a task file changes its cases");
    FUZZ_CHECK(WriteTaskFile(*again) == written, "writing what was read changes the task file");
    return 0;
}
