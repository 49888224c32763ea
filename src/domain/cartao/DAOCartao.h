#pragma once
#include "domain/cartao/DadosCartao.h"
#include "platform/db/CopiaRegistro.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The store of the card brands: the Cartao row, the brand's Pessoa row (through TDAOPessoa) and the
// per-instalment rates (tb_TaxaCartaoParcelado, tb_TaxaCartaoParceladoADM). The card registry, the
// sale's card dialogs and the card settlement read and write them only here. Writes take the
// connection of the caller's open transaction (one of their own when none is open); every value is
// bound.
class TDAOCartao {
public:
    // The payment kinds of a card, as the card dialog offers them.
    static const QString CreditoVencimento; // "Crédito Vencimento"
    static const QString Debito;            // "Débito"
    static const QString ParcLoja;          // "Parc. Loja"
    static const QString ParcAdm;           // "Parc. ADM"

    // ---- reads ----
    // The brand of that code with its Pessoa name and state; none when it has no Cartao row.
    static std::optional<zv::dominio::TDadosCartao> carrega(const QSqlDatabase& db, int cdPessoa);
    // Every brand (active or not) by name: the code and name.
    static QList<zv::dominio::TItemCartao> bandeiras(const QSqlDatabase& db);
    // The active brands (Pessoa.dsAtivo "S") by name.
    static QList<zv::dominio::TItemCartao> bandeirasAtivas(const QSqlDatabase& db);
    // The brands an administrator runs, as the card dialog lists them: active ones, and the
    // system's default brands (codes below 10) whatever their state; names in upper case, by name.
    static QList<zv::dominio::TBandeiraCartao> bandeirasDaAdministradora(const QSqlDatabase& db, int idAdm);

    // The registry names a network name reported by a card client stands for (CIELO, VISANET and
    // VISA all mean CIELO or VISANET …); a name outside the alias table stands for itself.
    static QStringList nomesNoRegistro(const QString& nomeRede);
    // The brand whose name is one of `nomes` (case and accents ignored, the first of the list that
    // exists wins; of brands alike, one named exactly so, then the smaller code); none when no brand
    // bears any of them. The names are bound, never pasted.
    static std::optional<int> codigoPorNomes(const QSqlDatabase& db, const QStringList& nomes);
    // codigoPorNomes(nomesNoRegistro(nomeRede)).
    static std::optional<int> codigoPorNomeRede(const QSqlDatabase& db, const QString& nomeRede);

    // The rate of one instalment count in a brand's per-instalment table; none when that row does
    // not exist.
    static std::optional<zv::Currency> taxaPorParcela(const QSqlDatabase& db, int cdCartao,
                                                      zv::dominio::TParcelamentoCartao tabela, int parcela);
    // The 24 rates of a brand's table, index 0 = 1 instalment; a missing row reads 0.
    static QList<zv::Currency> taxasPorParcela(const QSqlDatabase& db, int cdCartao,
                                               zv::dominio::TParcelamentoCartao tabela);
    // The administration rate of a card payment: "Crédito Vencimento" nrTaxa, "Débito" nrTaxa20,
    // "Parc. Loja"/"Parc. ADM" the per-instalment rate of the count when it is above 0, otherwise
    // nrTaxa11/nrTaxa12; any other kind nrTaxa (kinds compared in upper case). A brand without a
    // Cartao row: 2 %.
    static zv::Currency taxaAdministracao(const QSqlDatabase& db, int cdCartao, const QString& tipoPagamento,
                                          int qtdParcelas);
    // Days until the administrator pays: nrPrazoDebito for transaction type 20 (1 when empty or 0),
    // nrPrazo for any other (31 when empty or 0); the same defaults for a brand without a row.
    static int prazoRecebimento(const QSqlDatabase& db, int cdCartao, int tipoTransacao);
    // Both of the above.
    static zv::dominio::TTaxaPrazoCartao taxaPrazo(const QSqlDatabase& db, int cdCartao, const QString& tipoPagamento,
                                                   int qtdParcelas, int tipoTransacao);
    // The brand's own CNPJ (CGC of its P_Juridica row); empty when it has none.
    static QString cnpjCartao(const QSqlDatabase& db, int cdCartao);
    // Whether the brand works through the card terminal (cdRede not 0).
    static bool isTEF(const QSqlDatabase& db, int cdCartao);
    // Whether any launch names the brand (Lancto.cdConvenio).
    static bool temLancamentos(const QSqlDatabase& db, int cdCartao);
    // Whether any brand names the administrator.
    static bool administradoraEmUso(const QSqlDatabase& db, int idAdm);
    // The system's default brands (codes 4 to 9), which are never deleted.
    static bool ehPadraoDoSistema(int cdCartao) { return cdCartao >= 4 && cdCartao <= 9; }

    // ---- writes ----
    // The Cartao columns of a brand as the writer binds them, and its Pessoa name and state: the
    // copies of a change are compared in this form.
    static zv::db::Colunas colunas(const zv::dominio::TDadosCartao& cartao);
    static zv::db::Colunas colunasPessoa(const zv::dominio::TDadosCartao& cartao);
    // A new brand: a new person code (largest plus one, under the column's lock), the Pessoa row
    // (Ser "T", Existir "J") and the Cartao row with dsStatus "S". Answers the code.
    static int insere(const QSqlDatabase& db, const zv::dominio::TDadosCartao& cartao);
    // The registry's change of a brand it loaded earlier (`lido` as read, `mostrado` as the screen
    // showed it, `novo` as the user left it), inside the caller's transaction: the Pessoa and Cartao
    // rows are locked and only the columns the user changed are written; refused (zv::db::CopiaVencida
    // naming `registro`, nothing written) when the brand went or another station changed one of those
    // columns since. Answers the columns written.
    static QStringList alteraCopia(const QSqlDatabase& db, const zv::dominio::TDadosCartao& lido,
                                   const zv::dominio::TDadosCartao& mostrado, const zv::dominio::TDadosCartao& novo,
                                   const QString& registro);
    // The brand and everything under its code: Cartao, both per-instalment tables, its phones,
    // legal row and address, and the Pessoa row, so a later person given the same code inherits
    // nothing.
    static void exclui(const QSqlDatabase& db, int cdCartao);
    // A row of a per-instalment table as the writer binds it: a rate that is not above 0 is 0.
    static zv::db::Colunas linhaTaxa(int parcela, zv::Currency taxa);
    // The stored rows of a brand's per-instalment table (rows never written are not there), by
    // instalment.
    static QList<zv::db::Colunas> linhasTaxas(const QSqlDatabase& db, int cdCartao, zv::dominio::TParcelamentoCartao tabela);
    // Saves a brand's per-instalment table loaded earlier (`carregadas`, as linhasTaxas read them) as
    // the user left it (`novas`): only the rows he changed or added are written; refused
    // (zv::db::CopiaVencida naming `registro`, nothing written) when the brand went or another station
    // changed one of those rows since.
    static void gravaTaxasAlteradas(const QSqlDatabase& db, int cdCartao, zv::dominio::TParcelamentoCartao tabela,
                                    const QList<zv::db::Colunas>& carregadas, const QList<zv::db::Colunas>& novas,
                                    const QString& registro);
};
