#pragma once
#include "platform/core/Currency.h"
#include "platform/report/Dados.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The PIS and COFINS summary without widgets: the screen's filters, the nine totals, the CFOP
// totals and the data of the three printed reports. Amounts are zv::Currency; every filter value
// is bound.
namespace zv::fiscal {

struct FiltroPisCofins {
    bool saidas = true; // "Saídas" (true) or "Entradas"
    QDate inicio;
    QDate fim;
    QString cfop;  // empty: no filter
    QString serie; // outputs only
    QString uf;    // blank: no filter
    // Kind boxes of the outputs ...
    bool nfe = true;
    bool nfce = true;
    bool devFornecedor = true;
    // ... and of the entries.
    bool nfEntrada = true;
    bool nfCompra = true;
    bool devCliente = true;
    bool cancelados = false; // "Imprimir os cancelados"

    // Whether the visible side has at least one kind checked.
    bool temTipo() const { return saidas ? (nfe || nfce || devFornecedor) : (nfEntrada || nfCompra || devCliente); }
};

struct TotaisPisCofins {
    zv::Currency pisSaidas, cofinsSaidas, pisEntradas, cofinsEntradas;
    zv::Currency totalSaidas() const { return pisSaidas + cofinsSaidas; }
    zv::Currency totalEntradas() const { return pisEntradas + cofinsEntradas; }
    zv::Currency saldoPis() const { return pisSaidas - pisEntradas; }
    zv::Currency saldoCofins() const { return cofinsSaidas - cofinsEntradas; }
    zv::Currency saldoTotal() const { return saldoPis() + saldoCofins(); }
};

// "Calcular": the PIS and COFINS of the period's outputs (every NF-e and NFC-e launch of either
// half of the output list, each once) and entries; the kind boxes do not restrict them.
TotaisPisCofins calculaTotais(const QSqlDatabase& db, const FiltroPisCofins& f);

struct LinhaCfop {
    QString cfop;
    zv::Currency valor;
};
struct TotaisCfop {
    QList<LinhaCfop> linhas; // without the "Soma" row
    zv::Currency soma;
};
// The item value by CFOP of the side (each item rounded to two decimals). Outputs: one row per
// CFOP in CFOP order, totalled in memory (no table shared between workstations); entries: one row
// per CFOP and cancelled flag, in the order read. A cancelled document's rows count only when
// "Imprimir os cancelados" is checked.
TotaisCfop totaisPorCfop(const QSqlDatabase& db, const FiltroPisCofins& f);

// The document list of the side with, per document, its taxed and exempt item amounts
// (vlTributado, vlIsento: uncancelled items by their classification's rate above or equal to zero)
// and the printed name (nmImpresso).
zv::rel::Dados listaDocumentos(const QSqlDatabase& db, const FiltroPisCofins& f);
// The taxed or exempt amount of one launch (option "A" taxed, "B" exempt).
zv::Currency QLX_AUXILIAR_PISCOFINS(const QSqlDatabase& db, const QString& opcao, int codigo, const QString& lancamento,
                                     const QString& status);

// What the document list sums in its summary.
struct TotaisListaPisCofins {
    int listados = 0;
    zv::Currency isento, tributado; // or PIS and COFINS in PIS/COFINS mode
    zv::Currency nota, produtos, ipi, substituicao, frete, freteTributado;
    zv::Currency outros() const { return nota - produtos; }
};
// The row rules of the list: a denied document (situation 4) never counts; a cancelled one counts
// only with "Imprimir os cancelados" and never in the PIS/COFINS or exempt/taxed totals.
TotaisListaPisCofins totaisLista(const zv::rel::Dados& lista, bool modoPisCofins, bool cancelados);
// The exempt and taxed cells of one row (zero for a cancelled or denied document; a negative
// exempt amount moves into the taxed one).
std::pair<zv::Currency, zv::Currency> isentoTributado(const zv::rel::Registro& r);

// The list grouped by fiscal classification (TIPO, dsMERCOSUL, CST_PIS, CST_COFINS, Valor, dsCFOP).
zv::rel::Dados agrupadoClassificacao(const QSqlDatabase& db, const FiltroPisCofins& f);
// The consolidated CST summary of the period (dsStatus "C" outputs, "D" entries; CST, Valor).
zv::rel::Dados resumoCst(const QSqlDatabase& db, const FiltroPisCofins& f);

// Titles of the reports.
QString tituloLista(const FiltroPisCofins& f);
QString tituloAgrupado(const FiltroPisCofins& f);
QString filtroAgrupado(const FiltroPisCofins& f);

} // namespace zv::fiscal
