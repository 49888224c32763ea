#pragma once
#include "people/pessoas/FichaPessoa.h"
#include "people/pessoas/RegistroPessoa.h"
#include "people/pessoas/RespostaPessoa.h"

#include <QString>
#include <optional>
#include <span>

// The professional registry's save and delete, without widgets. A professional is a person of
// role "V" with a row in Profissional: that row is what tells it from an agreement (same role
// letter), so every save writes it and the delete removes it with the person, in one transaction.
//
// Save order on the screen: required fields → verifica → create: perguntaDuplicidade (Yes goes
// on) → inclui; change: altera.
namespace zv::cadastros::profissionais {

// The professional data page's person block: field, list column or kind row, member and rule (the
// natural person's state registration is MskInscricao2; the page has no birthplace nor contact
// phone, which read empty).
TFicha ficha();

inline constexpr const char* ClasseMetodoSalvar = "TFrmCdProfissional.BtnMdSalvarClick";

// The checks after the required fields, in order: kind chosen; the city (no list item chosen
// empties the municipality code, an empty code refuses with "Selecione a cidade novamente");
// the state registration of the kind against the state; the CPF or CNPJ check digits (a wrong
// one is emptied). The first failure answers; none: Ok.
TRespostaPessoa verifica(TDadosCadastroPessoa& dados);

// Creation only: the question when another professional holds the CNPJ (legal) or a customer the
// CPF (natural); the save goes on only on Yes.
std::optional<QString> perguntaDuplicidade(const TDadosCadastroPessoa& dados);

// Creates the professional in one transaction: a new code (written back), Pessoa (role "V", the
// commission), the natural or legal row, Profissional, Endereco, the typed phone and the event-log
// row "Cadastro de profissional". Ok "Inclusão Ok!"; a failure rolls back, goes to the error log
// and answers "Não foi possivel salvar os dados!".
TRespostaPessoa inclui(TDadosCadastroPessoa& dados);
// The professional as its change writes it (the Pessoa columns it edits, the natural or legal row,
// the address): the copy a change saves against.
TCopiaPessoa copia(const TDadosCadastroPessoa& dados);
// Writes the change in one transaction: the columns the user changed of Pessoa (with the change
// stamp), the document row (a change of kind moves it) and the address (gravaCopia), the
// Profissional row (written when missing) and the event-log row "Alteração de profissional". Ok
// "Alteração Ok!"; a professional deleted or changed in those columns by another station since the
// load raises zv::db::CopiaVencida, nothing written; a failure rolls back: "Não foi possivel
// alterar os dados!".
TRespostaPessoa altera(const TDadosCadastroPessoa& dados);
// Deletes the professional (the screen checked the right and asked first) in one transaction:
// document rows, address, phones, Profissional and Pessoa, and the event-log row "Exclusão de
// profissional.". Ok "Profissional excluído com sucesso!"; a failure rolls back: "Você não pode
// excluir este Profissional!".
TRespostaPessoa exclui(int cdPessoa);

} // namespace zv::cadastros::profissionais
