#pragma once
#include "people/pessoas/FichaPessoa.h"
#include "people/pessoas/GravacaoPessoa.h"
#include "people/pessoas/RegistroPessoa.h"
#include "people/pessoas/RespostaPessoa.h"

#include <QString>
#include <optional>
#include <span>

// The supplier registry's save and delete, without widgets: the screen fills TDadosGravacaoFornecedor from
// its data page, runs the checks in order (asking the questions they return), calls the write and
// shows the answer's message, focusing the answer's field and keeping its edit state when a check
// refuses.
//
// Save order on the screen: verifica → perguntaDuplicidade (Yes goes on) → create: inclui;
// change: recusaDuplicidade → verificaSped (warning; question: Yes = restauraCnpj) →
// verificaFabricante → altera.
namespace zv::cadastros {

// Every value the supplier save reads from the data page, plus the values remembered at Change.
struct TDadosGravacaoFornecedor : TDadosCadastroPessoa {
    // Fornecedor row.
    bool fabricante = false;   // CkbFabricante: dsFlag "S", else null
    QString nrIR;              // EdtIR text; empty stores 15
    QString nrTR;              // EdtDias text; empty stores 1 on creation, 30 on change
    int tipoFrete = -1;        // rgFrete index: -1 none, 0 CIF, 1 FOB
    QString descontoPFisica;   // edtDescontoPFisica text ("1,50"); not a number stores 0
    QString descontoPJuridica; // edtDescontoPJuridica text
    QString dsFormaPagamento;  // EdtFormaPagamento
};

// What a check, a write or a delete answers.
using TRespostaFornecedor = TRespostaPessoa;

namespace fornecedores {

// The supplier data page's person block: field, list column or kind row, member and rule (here
// EdtMail is the contact e-mail and EdtEmail the NF-e's; the state registration serves both kinds).
TFicha ficha();

// The supplier as its save writes it (the Pessoa columns a supplier's change writes, the natural or
// legal row, the address and the Fornecedor row): the copy a change saves against.
TCopiaPessoa copia(const TDadosGravacaoFornecedor& dados);

inline constexpr const char* ClasseMetodoSalvar = "TFrmCdFornecedor.BtnMdSalvarClick";
// Quillon.ini [CADASTROS] key listing the installations (company identity, campo_19) whose change
// save skips the blocking duplicate CNPJ/CPF check; empty by default.
inline constexpr const char* ChaveDuplicidadeLiberada = "FornecedorDuplicidadeLiberada";

// The legal name is required: a legal person while the store generates an EFD.
bool exigeRazaoSocial(const TDadosGravacaoFornecedor& dados);

// The checks before the save, in order: person kind chosen, CNPJ/CPF check digits (a wrong one is
// emptied and focused), city (clears the municipality code when no city is chosen), required
// fields (name, state, the legal name under exigeRazaoSocial). The first failure answers; none: Ok.
TRespostaFornecedor verifica(TDadosGravacaoFornecedor& dados);

// The duplicate question ("Este CNPJ já está cadastrado com o\r\nFORNECEDOR --> …"), when another
// supplier holds the CNPJ (legal) or the CPF (natural); the save goes on only on Yes.
std::optional<QString> perguntaDuplicidade(const TDadosGravacaoFornecedor& dados);

// Change only: another supplier holding the CNPJ/CPF refuses the save (Recusa, focus EdtNome),
// unless the installation is listed under ChaveDuplicidadeLiberada. Ok otherwise.
TRespostaFornecedor recusaDuplicidade(const TDadosGravacaoFornecedor& dados);

// The SPED guard of a change (legal person whose CNPJ or state differs from before while it has
// an electronic invoice this month).
// The state changed: `recusada`, the warning stops the save, still changing.
using pessoas::TGuardaSped;
TGuardaSped verificaSped(const TDadosGravacaoFornecedor& dados);
// Puts the CNPJ remembered at Change back.
void restauraCnpj(TDadosGravacaoFornecedor& dados);

// Change only: products name this supplier as their maker while the maker flag was cleared →
// the flag is set again in `dados` (the screen checks the box again) and the save is refused.
TRespostaFornecedor verificaFabricante(TDadosGravacaoFornecedor& dados);

// Creates the supplier in one transaction: the code (written back to dados.cdPessoa), Pessoa
// (Ser "F"), the natural or legal row, Fornecedor, Endereco, the typed phone and the event-log row
// "Cadastro de fornecedor". Ok "Inclusão Ok!"; a failure rolls back, goes to the error log and
// answers "Não foi possivel salvar os dados!".
TRespostaFornecedor inclui(TDadosGravacaoFornecedor& dados);
// Writes the change in one transaction: the columns the user changed of Pessoa, the natural/legal
// row, Endereco and Fornecedor (gravaCopia), the change history and the event-log row "Alteração
// de fornecedor". Ok "Alteração Ok!"; a supplier deleted or changed in those columns by another
// station since the load raises zv::db::CopiaVencida, nothing written; a failure rolls back and
// answers "Não foi possivel alterar os dados!".
TRespostaFornecedor altera(TDadosGravacaoFornecedor& dados);

// Deletes the supplier (the screen checked the right and asked "Confirma a exclusão deste
// Fornecedor?" first): refused when it has launches, or when products name it as supplier or maker;
// under cloud synchronisation only deactivated. One transaction with the event-log row
// "Exclusão de fornecedor<code>". Ok "Fornecedor excluído com sucesso!"; a failure rolls back and
// answers "Você não pode excluir este fornecedor!".
TRespostaFornecedor exclui(int cdPessoa, const QString& existir);

} // namespace fornecedores
} // namespace zv::cadastros
