// The sheet a quotation costs, read from the program database.
#include "quotation_store.h"

#include "row_values.h"

#include <QSqlQuery>

#include <algorithm>

namespace corvane::quotation {

namespace {

// The pair of tables of a sheet: the live sheet, or the technical product record.
QString masterOf(bool record) {
    return record ? QStringLiteral("O_FICTECMAS") : QStringLiteral("FICTECMAS");
}

// The lines' columns (the record keeps no operation flag nor print share).
QString linesSelect(bool record) {
    return QStringLiteral("SELECT TIPO, ARTIGO, DETAIL, RELACFICTEC, CODIGOMP, DESIGN, UNIDADE, QUANT, "
                          "PRECO, VALOR, QUANT_FINAL, VALOR_FINAL, TMPACE, TMP_SEMACERTO%2 FROM %1 ")
        .arg(record ? QStringLiteral("O_FICTECDET") : QStringLiteral("FICTECDET"),
             record ? QString() : QStringLiteral(", OPERACAO, PERC_IMPR"));
}

FictecDetLine lineAt(const QSqlQuery& q, bool record) {
    FictecDetLine l;
    l.TIPO = q.value(0).toInt();
    l.ARTIGO = q.value(1).toString().trimmed();
    l.DETAIL = q.value(2).toInt();
    l.RELACFICTEC = q.value(3).toString().trimmed();
    l.CODIGOMP = q.value(4).toString().trimmed();
    l.DESIGN = q.value(5).toString().trimmed();
    l.UNIDADE = q.value(6).toString().trimmed();
    l.QUANT = q.value(7).toDouble();
    l.PRECO = q.value(8).toDouble();
    l.VALOR = q.value(9).toDouble();
    l.QUANT_FINAL = q.value(10).toDouble();
    l.VALOR_FINAL = q.value(11).toDouble();
    if (!q.value(12).isNull())
        l.TMPACE = q.value(12).toDouble();
    if (!q.value(13).isNull())
        l.TMP_SEMACERTO = q.value(13).toDouble();
    if (!record) {
        l.OPERACAO = q.value(14).toString().trimmed();
        l.PERC_IMPR = q.value(15).toDouble();
    }
    return l;
}

// Codes compared as the database compares them: without regard to case or
// trailing blanks.
QString codeKey(const QString& code) {
    return code.trimmed().toUpper();
}

} // namespace

struct QuotedSheetReader::Statements {
    explicit Statements(const QSqlDatabase& db)
        : header{QSqlQuery(db), QSqlQuery(db)}, lines{QSqlQuery(db), QSqlQuery(db)} {}
    QSqlQuery header[2]; // the live sheet, the record
    QSqlQuery lines[2];
    bool loaded[2] = {false, false};
    QHash<QString, QuotedSheet> sheets[2]; // read ahead, by code
};

QuotedSheetReader::QuotedSheetReader(db::Database& corvane)
    : db_(corvane), statements_(std::make_unique<Statements>(corvane.sql())) {}

QuotedSheetReader::~QuotedSheetReader() = default;

bool QuotedSheetReader::readAhead(bool record, const QStringList& articles, QString* error) {
    QHash<QString, QuotedSheet>& sheets = statements_->sheets[record ? 1 : 0];
    sheets.clear();
    // Five hundred codes a statement, each bound: the sheets found by their index.
    constexpr qsizetype kChunk = 500;
    for (qsizetype first = 0; first < articles.size(); first += kChunk) {
        QStringList names;
        QVariantMap params;
        for (qsizetype i = first; i < std::min(first + kChunk, articles.size()); ++i) {
            names << QStringLiteral(":A%1").arg(i - first);
            params.insert(QStringLiteral("A%1").arg(i - first), articles.at(i));
        }
        const QString in = names.join(QLatin1Char(','));
        QSqlQuery h(db_.sql());
        if (!db_.exec(h,
                      QStringLiteral("SELECT CODIGO, TIPOFICTEC FROM %1 WHERE CODIGO IN (%2)")
                          .arg(masterOf(record), in),
                      params, error))
            return false;
        while (h.next())
            sheets[codeKey(h.value(0).toString())].kind = h.value(1).toString().trimmed();
        QSqlQuery q(db_.sql());
        if (!db_.exec(q,
                      linesSelect(record) +
                          QStringLiteral("WHERE ARTIGO IN (%1) ORDER BY ARTIGO, RELACFICTEC, DETAIL").arg(in),
                      params, error))
            return false;
        while (q.next()) {
            FictecDetLine l = lineAt(q, record);
            sheets[codeKey(l.ARTIGO)].rows.push_back(std::move(l));
        }
    }
    statements_->loaded[record ? 1 : 0] = true;
    return true;
}

std::optional<QuotedSheet> QuotedSheetReader::read(const QString& article, const QString& tipoft,
                                                   QString* error) {
    const bool record = tipoft.trimmed().toUpper() == QLatin1String("T");
    if (statements_->loaded[record ? 1 : 0])
        return statements_->sheets[record ? 1 : 0].value(codeKey(article));
    const QVariantMap p{{QStringLiteral("WArtigo"), article}};
    QSqlQuery& h = statements_->header[record ? 1 : 0];
    if (!db_.exec(h,
                  QStringLiteral("SELECT TIPOFICTEC FROM %1 WHERE CODIGO = :WArtigo").arg(masterOf(record)),
                  p, error))
        return std::nullopt;
    QuotedSheet sheet;
    if (h.next())
        sheet.kind = h.value(0).toString().trimmed();
    h.finish();
    QSqlQuery& q = statements_->lines[record ? 1 : 0];
    if (!db_.exec(
            q, linesSelect(record) + QStringLiteral("WHERE ARTIGO = :WArtigo ORDER BY RELACFICTEC, DETAIL"),
            p, error))
        return std::nullopt;
    while (q.next())
        sheet.rows.push_back(lineAt(q, record));
    return sheet;
}

std::optional<QuotedSheet> quotedSheet(db::Database& corvane, const QString& article, const QString& tipoft,
                                       QString* error) {
    return QuotedSheetReader(corvane).read(article, tipoft, error);
}

std::optional<CostTypes> readCostTypes(db::Database& corvane, QString* error) {
    QSqlQuery q(corvane.sql());
    if (!corvane.exec(q, QStringLiteral("SELECT CODIGO, DESPERD, CLAS_ORC FROM TIPOCUSTO ORDER BY CODIGO"),
                      {}, error))
        return std::nullopt;
    CostTypes out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toInt()});
    return out;
}

std::optional<UnitCosts> sheetUnitCosts(db::Database& corvane, const QString& article, const QString& tipoft,
                                        const Levels& quantities, Notes& notes, QString* error) {
    const std::optional<QuotedSheet> sheet = quotedSheet(corvane, article, tipoft, error);
    const std::optional<CostTypes> types = sheet ? readCostTypes(corvane, error) : std::nullopt;
    if (!sheet || !types)
        return std::nullopt;
    return buildUnitCosts(sheet->rows, *types, quantities, notes, sheet->kind);
}

std::optional<std::optional<QString>> recordArticle(db::Database& corvane, const QString& code,
                                                    QString* error) {
    const std::optional<QVariantMap> row =
        corvane.firstRow(QStringLiteral("SELECT DESIGNACAO FROM O_ARTIGOSCLS WHERE CODIGO = :WArtigo"),
                         {{QStringLiteral("WArtigo"), code}}, error);
    if (!row)
        return std::nullopt;
    if (row->isEmpty())
        return std::optional<QString>{};
    return std::optional<QString>{textOf(*row, "DESIGNACAO")};
}

std::optional<bool> hasSheet(db::Database& corvane, const QString& article, QString* error) {
    const std::optional<QVariantMap> row =
        corvane.firstRow(QStringLiteral("SELECT CODIGO FROM FICTECMAS WHERE CODIGO = :WArtigo"),
                         {{QStringLiteral("WArtigo"), article}}, error);
    if (!row)
        return std::nullopt;
    return !row->isEmpty();
}

} // namespace corvane::quotation
