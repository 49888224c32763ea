#pragma once
#include "domain/cartao/DadosCartao.h"
#include "platform/core/Currency.h"

#include <QList>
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
// CNPJ check digits: empty passes; anything but 14 digits fails.
bool cnpjConfere(const QString& cnpj);

// --- Card brands ---
// Inserts a new brand ("Inclusão de cartão de crédito") and answers its code.
int incluiCartao(const zv::dominio::TDadosCartao& cartao);
// Changes a brand ("Alteração de cartão de crédito").
void alteraCartao(const zv::dominio::TDadosCartao& cartao);
// Why the brand may not be deleted (a launch names it, or it is a default brand of the system);
// empty when it may.
QString motivoNaoExcluiCartao(int cdCartao);
// Deletes the brand with its rates and phones ("Exclusão de cartão de crédito").
void excluiCartao(int cdCartao);
// Replaces one of the brand's per-instalment tables ("Alteração das taxas do Cartaode crédito").
void gravaTaxasCartao(int cdCartao, zv::dominio::TParcelamentoCartao tabela, const QList<zv::Currency>& taxas);

// --- Card administrators ---
// Inserts a new administrator ("Cadastro de administradora de cartão de crédito"); answers its code.
int incluiAdministradora(const zv::dominio::TDadosAdmCartao& adm);
// Changes it ("Alteração de administradora de cartão de crédito").
void alteraAdministradora(const zv::dominio::TDadosAdmCartao& adm);
// Deletes it ("Exclusão de administradora de cartão."); the caller checked that no brand names it.
void excluiAdministradora(int cdPessoa);
// Another administrator with the same CNPJ: "code - name"; none when there is none.
std::optional<QString> administradoraComCnpj(const QString& cnpj, int cdPessoa);

} // namespace zv::caixa::cartoes
