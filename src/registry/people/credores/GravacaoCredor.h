#pragma once
#include "people/pessoas/FichaPessoa.h"
#include "people/pessoas/GravacaoPessoa.h"
#include "people/pessoas/RegistroPessoa.h"
#include "people/pessoas/RespostaPessoa.h"

#include <QString>

#include <span>

// The creditor registry's save and delete, without widgets: the screen fills TDadosCadastroPessoa
// from its data page, runs the checks in order and calls the write, showing each answer.
//
// Save order on the screen: verifica → required fields (the legal name under exigeRazaoSocial) →
// create: recusaDuplicidade → inclui; change: verificaSped (warning; question: Yes =
// restauraCnpj) → altera.
namespace zv::cadastros::credores {

// The creditor data page's person block: field, list column or kind row, member and rule.
TFicha ficha();

// The legal name is required: a legal creditor while the store generates an EFD.
bool exigeRazaoSocial(const TDadosCadastroPessoa& dados);

// The checks before the save, in order: person kind chosen; a state registration typed must fit
// the chosen state's rule (for either kind); CNPJ (legal) or CPF (natural) check digits, a wrong
// one is emptied and focused; a city typed that is not one of the state's municipalities
// ("Selecione a cidade novamente", its code dropped). The first failure answers; none: Ok.
TRespostaPessoa verifica(TDadosCadastroPessoa& dados);

// Create only: another creditor holding the CNPJ (legal) or the CPF (natural) refuses the save
// with its code and name (Recusa, focus EdtNome). Suppliers, customers … with it do not count.
TRespostaPessoa recusaDuplicidade(const TDadosCadastroPessoa& dados);

// The SPED guard of a change: a legal creditor whose CNPJ differs from the one it had when the
// change began, while it has an electronic invoice this month. Empty when there is nothing to say;
// otherwise the warning ("Atenção") and then the question ("Confirmação": Yes keeps the old CNPJ).
using pessoas::TGuardaSped;
TGuardaSped verificaSped(const TDadosCadastroPessoa& dados);
// Puts the CNPJ remembered at Change back.
void restauraCnpj(TDadosCadastroPessoa& dados);

// Creates the creditor in one transaction: the code (written back to dados.cdPessoa), Pessoa (Ser
// "D"), the natural or legal row, Endereco, the typed phone, Diversos and the event-log row
// "Cadastro de credor". Ok "Inclusão Ok!"; a failure rolls back and answers "Não foi possivel
// salvar os dados!".
TRespostaPessoa inclui(TDadosCadastroPessoa& dados);
// The creditor as its change writes it (the Pessoa columns it edits, the natural or legal row, the
// address): the copy a change saves against.
TCopiaPessoa copia(const TDadosCadastroPessoa& dados);
// Writes the change in one transaction: the columns the user changed of Pessoa (the registration
// date, creation stamp and phones are kept), the natural or legal row (a change of kind moves the
// documents) and Endereco (gravaCopia), with the event-log row "Alteração de credor". Ok
// "Alteração Ok!"; a creditor deleted or changed in those columns by another station since the
// load raises zv::db::CopiaVencida, nothing written; a failure rolls back and answers "Não foi
// possivel alterar os dados!".
TRespostaPessoa altera(const TDadosCadastroPessoa& dados);

// Deletes the creditor with its kind rows, address, phones and Diversos row in one transaction
// with the event-log row "Exclusão de credor" (the screen checked the right and asked first);
// refused while it has launches. Ok "Credor excluído com sucesso!"; a failure rolls back and
// answers "Você não pode excluir este credor!".
TRespostaPessoa exclui(int cdPessoa);

} // namespace zv::cadastros::credores
