#pragma once
#include "stock/movimento/TiposMovimento.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::estoque {

// A product offered by the statement's list: active goods whose tax code is not a service.
struct ProdutoExtrato {
    int cdProduto = 0;
    QString nmProduto; // the first 40 characters of the name
    QString dsReferencia;
    // The list's text: the name padded to 40, " - ", the code with at least five digits, " - ",
    // the reference. The code is kept beside it as the item's data, never read back from the text.
    QString textoLista() const;
};
QList<ProdutoExtrato> produtosExtrato(const QSqlDatabase& db, bool porReferencia);
// The first product whose reference begins with the typed text (bound; reference order).
std::optional<int> produtoPorReferencia(const QSqlDatabase& db, const QString& referencia);

// One movement of the statement.
struct MovimentoExtrato {
    QDateTime dtDataHora;
    QString dsLancamento;
    QString dsStatus;
    QDate data;                  // the date printed, by the kind
    double quantidade = 0;       // as stored
    double saldoAnterior = 0;    // the stock before the movement, by the kind
    QString cdIteLcto;
    const TipoMovimento* tipo = nullptr;
    LadoImpresso lado = LadoImpresso::Nenhum;
    double quantidadeImpressa() const;
};

struct ExtratoProduto {
    // Header values, from the first row (empty and 0 when the period has no movement).
    int cdProduto = 0;
    QString nmProduto;
    QString dsReferencia;
    double saldoAtual = 0;
    QList<MovimentoExtrato> movimentos;
    double totalSaidas = 0;
    double totalEntradas = 0;
    // Current stock minus entries plus exits, on the totals as printed (every decimal they have).
    double saldoAnteriorProvavel() const;
};

// Every launch item of the product that moved its stock from `de` to `ate` (both days whole),
// each launch picked by the date its kind names, in recording order.
ExtratoProduto extratoProduto(const QSqlDatabase& db, int cdProduto, const QDate& de, const QDate& ate);

} // namespace zv::estoque
