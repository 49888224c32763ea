#pragma once
#include "domain/cartao/DadosCartao.h"
#include "platform/core/Currency.h"
#include "platform/db/CopiaRegistro.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

// What the card brand and card administrator registries write, without widgets: each save and
// delete is one transaction with its event-log row (option "1"), on the current connection, through
// the domain's card stores. The screens ask every question before calling these.
namespace zv::caixa::cartoes {

// A rate or term typed with the decimal comma ("2,50"): empty reads 0; none when it is not a number.
std::optional<zv::Currency> leTaxa(const QString& texto);
// A rate as its box shows it: two decimals with the comma ("2,50").
QString formataTaxa(zv::Currency taxa);
// The 24 rates of the per-instalment grid, row i = i + 1 instalments: a cell that is empty, not a
// number or not above 0 counts 0.
QList<zv::Currency> taxasDaGrade(const QStringList& celulas);
// CNPJ check digits: empty passes; anything but 14 characters (digits, or capital letters in the
// base of an alphanumeric CNPJ) fails.
bool cnpjConfere(const QString& cnpj);

// --- Card brands ---
// A brand as the registry loaded it: as read from the list and as its data page showed it.
struct CopiaCartao {
    zv::dominio::TDadosCartao lido;
    zv::dominio::TDadosCartao mostrado;
};
// The brand of a record of the registry's list (its columns as the list names them).
zv::dominio::TDadosCartao cartaoDaLista(const QSqlRecord& registro);
// The brand as a sentence names it: "o cartão de crédito 21 - ELO".
QString nomeDoCartao(int cdCartao, const QString& nome);
// Inserts a new brand ("Inclusão de cartão de crédito") and answers its code.
int incluiCartao(const zv::dominio::TDadosCartao& cartao);
// Changes a brand the screen loaded ("Alteração de cartão de crédito"): only what the user changed
// is written; refused with zv::db::CopiaVencida, nothing written, when another station deleted the
// brand or changed one of those fields since the load.
void alteraCartao(const CopiaCartao& carregado, const zv::dominio::TDadosCartao& cartao);
// Why the brand may not be deleted (a launch names it, or it is a default brand of the system);
// empty when it may.
QString motivoNaoExcluiCartao(int cdCartao);
// Deletes the brand with its rates and phones ("Exclusão de cartão de crédito"). A brand already
// gone throws zv::db::CopiaVencida naming it (`nome`).
void excluiCartao(int cdCartao, const QString& nome);
// One of the brand's per-instalment tables as its grid loaded it: the stored rows and the 24 cells
// as shown (row i = i + 1 instalments; a row never written shows 0).
struct TaxasCarregadas {
    int cdCartao = 0;
    zv::dominio::TParcelamentoCartao tabela = zv::dominio::TParcelamentoCartao::Loja;
    QList<zv::db::Colunas> linhas;
    QStringList celulas;
};
TaxasCarregadas carregaTaxas(int cdCartao, zv::dominio::TParcelamentoCartao tabela);
// Saves the grid loaded as `carregadas` with the cells the user left ("Alteração das taxas do
// Cartaode crédito"): the rows whose cell he changed are written, the others keep what is stored;
// refused with zv::db::CopiaVencida naming `nome`, nothing written, when another station deleted
// the brand or changed one of those rows since the load.
void gravaTaxasCartao(const TaxasCarregadas& carregadas, const QStringList& celulas, const QString& nome);

// --- Card administrators ---
// Inserts a new administrator ("Cadastro de administradora de cartão de crédito"); answers its code.
int incluiAdministradora(const zv::dominio::TDadosAdmCartao& adm);
// An administrator as the registry loaded it: as read and as its data page showed it.
struct CopiaAdministradora {
    zv::dominio::TDadosAdmCartao lido;
    zv::dominio::TDadosAdmCartao mostrado;
};
// The administrator as a sentence names it: "a administradora 20 - CIELO SA".
QString nomeDaAdministradora(int cdPessoa, const QString& nome);
// Changes the administrator the screen loaded ("Alteração de administradora de cartão de crédito"):
// only what the user changed is written; refused with zv::db::CopiaVencida, nothing written, when
// another station deleted it or changed one of those fields since the load.
void alteraAdministradora(const CopiaAdministradora& carregada, const zv::dominio::TDadosAdmCartao& adm);
// Deletes it ("Exclusão de administradora de cartão."); the caller checked that no brand names it.
// One already gone throws zv::db::CopiaVencida naming it (`nome`), and so does one whose name or
// priority another station changed since `mostrada` (as the data page loaded it) was read.
void excluiAdministradora(int cdPessoa, const QString& nome,
                          const std::optional<zv::dominio::TDadosAdmCartao>& mostrada = std::nullopt);
// Another administrator with the same CNPJ: "code - name"; none when there is none.
std::optional<QString> administradoraComCnpj(const QString& cnpj, int cdPessoa);

} // namespace zv::caixa::cartoes
