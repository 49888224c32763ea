#pragma once
#include "platform/core/Currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace zv::vendas {

class TCartao;

// A registry entry offered in the card dialog's lists: "NOME | código".
struct TOpcaoCartao {
    QString nome;
    int codigo = 0;
    QString texto() const { return nome + QStringLiteral(" | ") + QString::number(codigo); }
};

// The card look-ups: what a card client reports or the clerk picks (network names, brand codes,
// transaction types, payment kinds) mapped onto the store's card registry and the fiscal codes.
// The registry is read through the domain's card stores; none keeps state.
class TConsultaCartao {
public:
    // The registry names a reported network or card name is looked for under (upper case).
    static QStringList nomesNoCadastro(const QString& nomeRede);
    // The registry code of a network or card name; none when the registry does not know it. An
    // unknown name is written to Log.txt in the workstation folder and the clerk is warned: the
    // caller lets the clerk pick the card (no other card's fee and term are ever taken).
    static std::optional<int> getCodigoCartao(const QSqlDatabase& db, const QString& nomeRede);
    // The administration fee in percent for the payment kind (2 without a registry row).
    static zv::Currency getTaxaAdministracao(const QSqlDatabase& db, int codigoCartao, const QString& tipoPagamento,
                                             int qtdParcelas);
    // Days until the administrator pays: debit (type 20) 1 by default, any other 31.
    static int getQtdDiasCadastro(const QSqlDatabase& db, int codigoCartao, int tipoTransacao);
    static QString getCnpjCartao(const QSqlDatabase& db, int codigoCartao);
    static bool isTEF(const QSqlDatabase& db, int codigoCartao);
    static QString getTband(const QString& nomeCartao);
    static bool isObrigadoGrupoCartao(const QString& uf);
    static QString getTipoPagamentoCartao(const QString& tipoRetornado);
    static int getCodigoTipoCartao(const TCartao& cartao);
    static QString DescricaoTipoTransacao(const TCartao& cartao);
    static QString buscarNomeRedePeloCodigoBandeira(const QString& codigoRetornado);

    // The card dialog's lists: active administrators by priority, then name descending; the cards
    // of one administrator (active, or among the first codes) by name.
    static QList<TOpcaoCartao> administradoras(const QSqlDatabase& db);
    static QList<TOpcaoCartao> cartoesDaAdministradora(const QSqlDatabase& db, int cdAdministradora);
    // Every card of the registry by name (the clerk's pick for an unknown name).
    static QList<TOpcaoCartao> todosOsCartoes(const QSqlDatabase& db);
};

} // namespace zv::vendas
