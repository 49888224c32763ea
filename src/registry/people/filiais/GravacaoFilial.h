#pragma once
#include "people/pessoas/RegistroPessoa.h"
#include "people/pessoas/RespostaPessoa.h"

#include <QString>

// The branch registry's save and delete, without widgets. A branch is a person of role "I" with
// its Filial row, one natural or legal row, one address and its phones (kept by the phone
// registry). The screen fills TDadosCadastroPessoa from its data page, runs verifica, then
// inclui or altera, and shows the answer.
namespace zv::cadastros::filiais {

inline constexpr const char* ClasseMetodoSalvar = "TFrmCdFilial.BtnMdSalvarClick";

// The kind stored for the choice on the screen: "F" for "Física", "J" for anything else (no
// choice included).
QString existir(int indiceEscolhido);

// Before the save: the CPF or CNPJ check digits when typed (a wrong or partly typed one is
// emptied and focused), then the name and the state. A city matching no municipality is allowed
// and keeps an empty municipality code. The first failure answers; none: Ok.
TRespostaPessoa verifica(const TDadosCadastroPessoa& dados);

// Creates the branch in one transaction: a new code (written back to dados.cdPessoa), Pessoa
// (role "I", active), the natural or legal row, Filial, Endereco and the event-log row "Cadastro
// de filial". Ok "Inclusão Ok!"; a failure rolls back, goes to the error log and answers "Não
// foi possivel salvar os dados!".
TRespostaPessoa inclui(TDadosCadastroPessoa& dados);
// The branch as its change writes it (the name, home page, kind and e-mails of Pessoa, the natural
// or legal row, the address): the copy a change saves against.
TCopiaPessoa copia(const TDadosCadastroPessoa& dados);
// Writes the change in one transaction: the columns the user changed of those rows (gravaCopia; a
// change of kind moves the document row) and the event-log row "Alteração de filial realizada com
// sucesso.". Ok "Alteração Ok!"; a branch deleted or changed in those columns by another station
// since the load raises zv::db::CopiaVencida, nothing written; a failure rolls back and answers
// "Não foi possivel alterar os dados!".
TRespostaPessoa altera(const TDadosCadastroPessoa& dados);
// Deletes the branch (the screen checked the right and asked first): refused while it has
// launches; otherwise one transaction removes its document rows, address, phones, Filial and
// Pessoa with the event-log row "Exclusão de filial". Ok "Filial excluída com sucesso!"; a failure
// rolls back and answers "Você não pode excluir esta filial!".
TRespostaPessoa exclui(int cdPessoa);

} // namespace zv::cadastros::filiais
