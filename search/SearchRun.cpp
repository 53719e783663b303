#include "SearchRun.h"

#include "Messages.h"
#include "Random.h"
#include "ResultRecords.h"
#include "TaskTables.h"

#include <QVarLengthArray>
#include <array>
#include <limits>

namespace {

// An item cell together with its category, worked out once per task: the
// checks of up to 501 builds look at categories many times.
struct Entry
{
    tCell *cell = nullptr;
    int category = -1;
};
using Pool = QVarLengthArray<Entry, tConfig::MaxRows * tConfig::MaxCols>;

int takeAt(QList<int> &bag, int index)
{
    const int value = bag[index];
    bag.removeAt(index);
    return value;
}

// The category of an item is the column FindCategory names for its text. In
// a table where that would be the label column (ConfigProblem refuses such
// tables for training) the item's own column stands in.
int categoryOfItem(const tConfig &config, tCellPos pos)
{
    const int found = FindCategory(config, config.Cells(pos).Text);
    return found >= tConfig::FirstCategoryCol ? found : pos.Col;
}

void addSaturated(quint16 &counter)
{
    if (counter < std::numeric_limits<quint16>::max())
        ++counter;
}

} // namespace

SearchRun::SearchRun(RandomSource *random) : m_random(random ? random : &ProgramRandom()) {}

bool SearchRun::start(std::shared_ptr<tConfig> config, int taskCount)
{
    Config = std::move(config);
    TaskCount = taskCount;
    TaskList.clear();
    Sequence.clear();
    CurTask = 1;
    ShownCount = 0;
    Retries = 0;
    Finished = false;
    if (!Config)
        return false;
    // The counters of a configuration kept from an earlier run (its file
    // could not be read again) must not add to this run's result.
    Config->resetCounters();
    return GenerateTasks() && BuildSequence();
}

int SearchRun::CountAnswer(const QString &text) const
{
    int count = 0;
    for (const tSampleCfg &task : TaskList)
        if (task.Target == text)
            ++count;
    return count;
}

bool SearchRun::GenerateTasks()
{
    TaskList.clear();
    Draws = 0;
    if (!Config || !Config->hasValidSize() || TaskCount <= 0 || CategoryCount(*Config) < 1 ||
        Config->itemRowCount() < 1)
        return false;
    // Drawing the targets one task after the other can run into a dead end
    // near the end of a run: the only item of a category still free was the
    // target just before. The run is then drawn afresh; only a table with
    // too few items for the rules keeps a run that breaks them.
    //
    // The target rules count texts, not cells. Every item cell gets the
    // number of the first cell with its text, once for all draws, so that
    // the rules compare numbers instead of going through the list of the
    // tasks drawn so far for every row of every task.
    const int categories = CategoryCount(*Config);
    auto textAt = [&](int index) -> const QString & {
        return Config
            ->Cells(tConfig::FirstItemRow + index / categories,
                    tConfig::FirstCategoryCol + index % categories)
            .Text;
    };
    QList<int> textIds;
    for (int row = tConfig::FirstItemRow; row <= Config->RowCount; ++row)
        for (int col = tConfig::FirstCategoryCol; col <= Config->ColCount; ++col) {
            const QString &text = Config->Cells(row, col).Text;
            int id = 0;
            while (id < textIds.size() && textAt(id) != text)
                ++id;
            textIds.append(id);
        }
    Draws = 1;
    while (!drawTasks(Draws == MaxRunDraws, textIds) && Draws < MaxRunDraws)
        ++Draws;
    return true;
}

bool SearchRun::drawTasks(bool lastDraw, const QList<int> &textIds)
{
    TaskList.clear();
    const int categories = CategoryCount(*Config);
    const int rows = Config->itemRowCount();
    auto textId = [&](int row, int col) {
        return textIds[(row - tConfig::FirstItemRow) * categories + (col - tConfig::FirstCategoryCol)];
    };

    // The bags hand out every level and every category in fixed shares; only
    // the order is left to chance.
    QList<int> levelBag;
    QList<int> categoryBag;
    for (int i = 0; i < TaskCount; ++i) {
        levelBag.append(i % 4 + 1);
        categoryBag.append(i % categories + 1);
    }

    // How often each text is a target so far (CountAnswer), and the text of
    // the task just before, by their numbers.
    std::array<int, tConfig::MaxRows * tConfig::MaxCols> uses{};
    int lastTarget = -1;
    bool keptTheRules = true;
    for (int i = 0; i < TaskCount; ++i) {
        tSampleCfg task;
        task.Level = quint16(takeAt(levelBag, m_random->below(int(levelBag.size()))));
        task.ItemCount = quint16(4 + m_random->below(7));
        const int column = 1 + takeAt(categoryBag, m_random->below(int(categoryBag.size())));

        // The target: a random item of the column that is the target of at
        // most one earlier task and not of the task just before. Choosing
        // among the rows that qualify gives each of them the chance that
        // drawing rows until one qualifies would give.
        QVarLengthArray<int, tConfig::MaxRows> qualifying;
        for (int row = tConfig::FirstItemRow; row <= Config->RowCount; ++row) {
            const int id = textId(row, column);
            if (uses[id] < 2 && id != lastTarget)
                qualifying.append(row);
        }
        int row;
        if (!qualifying.isEmpty()) {
            row = qualifying[m_random->below(int(qualifying.size()))];
        } else {
            if (!lastDraw)
                return false;
            keptTheRules = false;
            row = tConfig::FirstItemRow + m_random->below(rows);
        }
        task.Target = Config->Cells(row, column).Text;
        lastTarget = textId(row, column);
        ++uses[lastTarget];
        TaskList.append(task);
    }
    return keptTheRules;
}

int SearchRun::buildDraw(int n)
{
    ++BuildDraws;
    return m_random->below(n);
}

bool SearchRun::BuildSequence()
{
    Retries = 0;
    BuildDraws = 0;
    ShownCount = 0;
    Sequence.clear();
    if (!Config || !Config->hasValidSize() || CurTask < 1 || CurTask > TaskList.size())
        return false;
    tSampleCfg &task = TaskList[CurTask - 1];
    Level = task.Level;
    ItemCount = task.ItemCount;
    TargetText = task.Target;
    if (task.ItemCount < 4 || task.ItemCount > 10 || task.Level < 1 || task.Level > 4)
        return false;

    tCell *targetCell = FindItemCell(*Config, task.Target);
    if (!targetCell)
        return false;
    const tCellPos targetPos = *ItemCellPosition(*Config, task.Target);
    const int targetCategory = categoryOfItem(*Config, targetPos);

    const int rows = Config->itemRowCount();
    const int categories = CategoryCount(*Config);
    Pool items;
    for (int row = tConfig::FirstItemRow; row <= Config->RowCount; ++row)
        for (int col = tConfig::FirstCategoryCol; col <= Config->ColCount; ++col)
            items.append({&Config->Cells(row, col), categoryOfItem(*Config, {row, col})});
    auto itemAt = [&](int row, int col) -> const Entry & {
        return items[(row - tConfig::FirstItemRow) * categories + (col - tConfig::FirstCategoryCol)];
    };
    const Entry target{targetCell, targetCategory};
    // The items of the target's category that can stand in for it. Where
    // there is none (a column of copies of the target, which ConfigProblem
    // refuses) the copies stay, rather than being drawn for in vain.
    QVarLengthArray<Entry, tConfig::MaxRows> standIns;
    for (int row = tConfig::FirstItemRow; row <= Config->RowCount; ++row)
        if (itemAt(row, targetCategory).cell->Text != task.Target)
            standIns.append(itemAt(row, targetCategory));

    QVarLengthArray<Entry, 10> shown;
    QVarLengthArray<int, 10> partners;
    for (;;) {
        // 1. The pool: every item, the target replaced by another item of
        //    its category when there are items enough to leave it out, so
        //    that it is shown only where it belongs. A row of the category
        //    is drawn until it is no copy of the target; after too many
        //    misses one of the stand-ins is drawn directly, each with the
        //    same chance, so that copies of the target cost a few dozen
        //    draws and not thousands.
        Pool pool = items;
        if (pool.size() > task.ItemCount && !standIns.isEmpty()) {
            for (Entry &entry : pool) {
                if (entry.cell->Text != task.Target)
                    continue;
                bool replaced = false;
                for (int attempt = 0; attempt < MaxReplaceAttempts && !replaced; ++attempt) {
                    entry = itemAt(tConfig::FirstItemRow + buildDraw(rows), targetCategory);
                    replaced = entry.cell->Text != task.Target;
                }
                if (!replaced)
                    entry = standIns[buildDraw(int(standIns.size()))];
            }
        }

        // 2.-3. ItemCount items drawn without putting back. A table with
        //    fewer items than that (never one that ConfigProblem lets
        //    through) starts the draw again from the full pool.
        shown.clear();
        Pool left = pool;
        while (shown.size() < task.ItemCount) {
            if (left.isEmpty())
                left = pool;
            const int index = buildDraw(int(left.size()));
            shown.append(left[index]);
            left.remove(index);
        }

        // 4. The target at position p, followed by Level - 1 items.
        const int p = task.ItemCount - task.Level + 1;
        shown[p - 1] = target;

        // 5. The check: every item after the target that shares its
        //    category is swapped with one of another category before it.
        //    The partner is a place drawn until one fits, and after too
        //    many misses one of the fitting places drawn directly; without
        //    any the build fails at once.
        bool passed = true;
        for (int q = p + 1; q <= task.ItemCount && passed; ++q) {
            if (shown[q - 1].category != targetCategory)
                continue;
            partners.clear();
            for (int r = 1; r < p; ++r)
                if (shown[r - 1].category != targetCategory)
                    partners.append(r);
            passed = !partners.isEmpty();
            if (!passed)
                break;
            int partner = 0;
            for (int attempt = 0; attempt < MaxSwapAttempts && partner == 0; ++attempt) {
                const int r = 1 + buildDraw(p - 1);
                if (shown[r - 1].category != targetCategory)
                    partner = r;
            }
            if (partner == 0)
                partner = partners[buildDraw(int(partners.size()))];
            std::swap(shown[partner - 1], shown[q - 1]);
        }
        if (passed)
            break;

        // 6. Retries, and after 501 failed builds the fallback: the last
        //    build stays, the task becomes level 1 and the target is shown
        //    last, so the question still has the target as its answer.
        if (++Retries > MaxRetries) {
            Level = 1;
            task.Level = 1;
            shown[task.ItemCount - 1] = target;
            if (TestRun)
                ShowPlainMessage(QStringLiteral("Achtung: Level 1 wird zusätzlich eingefügt!"));
            break;
        }
    }
    for (const Entry &entry : shown)
        Sequence.append(entry.cell);
    return true;
}

bool SearchRun::RecordAnswer(const QString &target, bool correct)
{
    const auto pos = Config ? ItemCellPosition(*Config, target) : std::nullopt;
    if (!pos) {
        ShowMessage(target + QStringLiteral(" nicht gefunden"), mkError, mbOK);
        return false;
    }
    if (!tCell::Levels::contains(Level))
        return false;
    tCell &cell = Config->Cells(*pos);
    addSaturated(cell.Asked);
    addSaturated(cell.LevelAsked[Level]);
    if (correct) {
        addSaturated(cell.Correct);
        addSaturated(cell.LevelCorrect[Level]);
    }
    if (OnAnswer)
        OnAnswer(correct);
    return true;
}

bool SearchRun::nextTask()
{
    if (CurTask >= TaskCount) {
        Finished = true;
        return false;
    }
    ++CurTask;
    Retries = 0;
    BuildSequence();
    return true;
}

int SearchRun::targetCategory() const
{
    return Config ? FindCategory(*Config, TargetText) : -1;
}

namespace {

bool summarize(const tConfig &config, tKatStat &record)
{
    tKatStat::Levels asked;
    tKatStat::Levels correct;
    for (int level = 1; level <= 4; ++level) {
        qint64 askedSum = 0;
        qint64 correctSum = 0;
        for (int row = tConfig::FirstItemRow; row <= config.RowCount && row <= tConfig::MaxRows; ++row)
            for (int col = tConfig::FirstCategoryCol; col <= config.ColCount && col <= tConfig::MaxCols;
                 ++col) {
                askedSum += config.Cells(row, col).LevelAsked[level];
                correctSum += config.Cells(row, col).LevelCorrect[level];
            }
        if (askedSum > std::numeric_limits<quint16>::max() ||
            correctSum > std::numeric_limits<quint16>::max())
            return false;
        asked[level] = quint16(askedSum);
        correct[level] = quint16(correctSum);
    }
    record.Asked = asked;
    record.Correct = correct;
    return true;
}

} // namespace

bool SummarizeLevels(const tConfig &config, tWortKatStat &record)
{
    return summarize(config, record);
}
bool SummarizeLevels(const tConfig &config, tBmpKatStat &record)
{
    return summarize(config, record);
}

bool SummarizeLevels(tWortKatStat &record)
{
    const auto &config = TaskTables(tExercise::Words).CurConfig;
    return config && summarize(*config, record);
}

bool SummarizeLevels(tBmpKatStat &record)
{
    const auto &config = TaskTables(tExercise::Pictures).CurConfig;
    return config && summarize(*config, record);
}
