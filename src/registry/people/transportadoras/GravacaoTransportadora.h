#pragma once
#include "people/pessoas/FichaPessoa.h"
#include "people/pessoas/RegistroPessoa.h"
#include "people/pessoas/RespostaPessoa.h"

#include <QString>

#include <span>

// The carrier registry's save and delete, without widgets: the screen fills TDadosTransportadora
// from its data page, runs verifica, then inclui or altera, and shows the answer's message,
// focusing the answer's field when a check refuses.
namespace zv::cadastros {

// Every value the carrier save reads from the data page, plus the kind shown when the change began.
// The natural row's state registration (fisica.dsInscricaoEstadual) is not on the carrier's page.
struct TDadosTransportadora : TDadosCadastroPessoa {
    QString dsRNTC;             // the national registration of cargo carriers, up to 12 characters
};

namespace transportadoras {

// The carrier data page's person block: field, list column or kind row, member and rule.
TFicha ficha();

// The legal name is required: a legal carrier while the store generates an EFD.
bool exigeRazaoSocial(const TDadosTransportadora& dados);

// The checks before the save, in order: person kind chosen, CNPJ/CPF check digits (a wrong or
// partly typed one is emptied and focused; a blank one passes), a natural carrier's birth date
// (empty, or a whole valid date), city (clears the municipality code
// when no city of the list is chosen), the legal name under exigeRazaoSocial, then the required
// fields (name, state). The first failure answers; none: Ok.
TRespostaPessoa verifica(TDadosTransportadora& dados);

// Creates the carrier in one transaction: the code (written back to dados.cdPessoa), Pessoa
// (Ser "P"), the natural or legal row, Transportadora, the event-log row "Cadastro de
// transportadora", Endereco and the typed phone. Ok "Inclusão Ok!"; a failure rolls back and
// answers "Não foi possivel salvar os dados!".
TRespostaPessoa inclui(TDadosTransportadora& dados);

// The carrier as its change writes it (the Pessoa columns it edits, the natural or legal row — a
// natural row with no birth date typed keeps its stored one —, the address and Transportadora):
// the copy a change saves against.
TCopiaPessoa copia(const TDadosTransportadora& dados);

// Writes the change in one transaction: the columns the user changed of Pessoa (not its
// registration date), the natural or legal row (updated in place while the kind stays, moved to
// the other table when it changed), Endereco and Transportadora (gravaCopia), with the event-log
// row "Alteracão de transportadora". Ok "Alteração Ok!"; a carrier deleted or changed in those
// columns by another station since the load raises zv::db::CopiaVencida, nothing written; a
// failure rolls back and answers "Não foi possivel alterar os dados!".
TRespostaPessoa altera(const TDadosTransportadora& dados);

// Deletes the carrier (the screen checked the right and asked "Confirma a exclusão desta
// transportadora?" first). Refused while it has launches (Lancto) — deleting the person would
// leave them naming nobody — or while a purchase order names it as its carrier. Otherwise one
// transaction removes the natural and legal rows, the address, the phones, the Transportadora
// row and the person, with the event-log row "Exclusão de transportadora". Ok "Transportadora
// excluída com sucesso!"; a failure rolls back and answers "Você não pode excluir esta
// transportadora!".
TRespostaPessoa exclui(int cdPessoa);

} // namespace transportadoras
} // namespace zv::cadastros
