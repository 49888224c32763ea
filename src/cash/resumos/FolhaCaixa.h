#pragma once
#include "cash/caixa/LancamentosCaixa.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>

// The cash sheet without widgets: its rows, the accumulators one printing pass fills and the
// summary it prints from the screen's boxes and those accumulators.

namespace zv::caixa {

// The general sheet, or the card sheet (the means filter reads "Cartão").
enum class VarianteFolha { Geral, Cartao };

struct LinhaFolhaCaixa {
    qint64 cdCaixa = 0;
    QDate data;
    QString lancamento;
    QString descricao; // dsCaixa
    QString caixa;     // dsExtenso
    zv::Currency valor;
    QString tipo;      // dsDeb_Cred
    QString nome;
    QString dsCusto;
    int cdTipoCartao = 0;
    int cdConvenio = 0;
    QString nomeConvenio; // the card brand's name (cdConvenio's person)
    QString parcela;   // "3 x"
};

// The sheet's rows under the list page's filters, always by whole days, in the order of the
// list page's order item (ordensLista()).
QList<LinhaFolhaCaixa> leFolhaCaixa(const QSqlDatabase& db, const FiltrosLancamentos& filtros, VarianteFolha variante,
                                    int ordem);
// Cancelled sales of the period in the whole store ("Número de cancelamentos").
int QuantidadeCancelamentos(const QSqlDatabase& db, const QDate& inicio, const QDate& fim);
// The active card brands, in the order read, at most 25.
QStringList bandeirasFolha(const QSqlDatabase& db);

// Kinds of card payment 1 to 4: "Créd vencimento", "Débito", "Parcelado Loja", "Parcelado ADM".
QStringList tiposPagamentoCartao();

// What one printing pass adds up. Every pass starts from reinicia(), so the preview and a print
// from it give the same figures.
class TAcumuladorFolha {
public:
    explicit TAcumuladorFolha(QStringList bandeiras = {});

    void reinicia();
    struct Exibicao {
        QString forma;          // the means column ("Cartão Cred.", "Cartão Deb." or the row's means)
        bool mostraParcela = false;
    };
    // Adds a row. A card receipt (credit in "Cartão" of a launch without a brand) is matched to a
    // card launch of the same number and day, never the one matched just before.
    Exibicao processa(const QSqlDatabase& db, const LinhaFolhaCaixa& linha);

    zv::Currency vDebDevol;
    zv::Currency vAbertura;
    std::array<zv::Currency, 4> vendasCartao{};       // by kind 1 to 4
    std::array<zv::Currency, 4> recebimentosCartao{};
    struct TotalCartao {
        QString cartao;
        zv::Currency valorTotal;
    };
    QList<TotalCartao> totaisCartoes;
    QList<TotalCartao> totaisCartoesRecebimento;
    int cdConvenioAnterior = 0;
    QString dsLancamentoAnterior;

private:
    static void somaBandeira(QList<TotalCartao>& lista, const QString& nome, zv::Currency valor);
    QStringList m_bandeiras;
};

// The summary of the sheet: the screen's boxes (TotaisCaixa) and the pass's accumulators.
struct QuadroFolha {
    bool somarAbertura = false;
    zv::Currency trocas, abertura;
    zv::Currency dinheiro;        // credit cash less exchanges and openings
    zv::Currency comprasAVista;   // |debit cash − exchanges|
    zv::Currency totalCreditos;
    zv::Currency totalDebitos;    // the nine debit boxes
    zv::Currency saldoDinheiro;   // less the openings when they are not added
    zv::Currency saldoCheque;
};
QuadroFolha quadroFolha(const TotaisCaixa& tela, const TAcumuladorFolha& a, bool somarAbertura);

} // namespace zv::caixa
