#pragma once
#include "people/clientes/ContratosCliente.h"
#include "people/pessoas/FichaPessoa.h"
#include "people/pessoas/GravacaoPessoa.h"
#include "people/pessoas/RegistroPessoa.h"
#include "people/pessoas/RespostaPessoa.h"

#include <QString>
#include <optional>

// The customer registry's save and delete, without widgets: the screen fills TDadosCliente from
// its controls, runs the checks, asks its questions, calls the write and shows the answer's
// message (moving the focus to the answer's field and keeping its edit state on a failure).
namespace zv::cadastros {

// Every value the customer save reads from the data page, plus the values remembered at Change.
struct TDadosCliente : TDadosCadastroPessoa {
    // Cliente row; codes are the hidden fields' texts.
    QString cdCodigo;          // customer type
    QString dsPublicoPrivado = QStringLiteral("I"); // "I", "2", "3", "4"
    QString limite;            // credit-limit text ("1.234,56")
    QString nrDiaVenc;         // "0" when empty
    QString nrDiaVenc2;
    QString cdRegiao;
    QString regiao;            // region combo text (required)
    QString cdTabelaPreco;     // 0 when not a number
    QString cdVendedor;        // salesperson code
    QString vendedor;          // salesperson combo text
    QString dsMotivo;
    QString dsLocalizacao;
    QString dsPreVenda;
    QString descVista;         // discount texts ("1,50")
    QString descPrazo;
    bool atacado = false;
    bool restricao = false;
    bool vista = true;
    bool isento = false;       // DSISENTO
    QString inscricaoMunicipal;
    QString nrCartao;          // carried
    QString cdMatriz;          // carried; null when blank
    bool faturaUnica = false;  // carried
    bool naoEmiteBoleto = false;

    QString cpfAntes; // the CPF when Alterar was pressed

    // The maintenance contract, only where the installation keeps contracts: written with the rest
    // of Cliente; without it the contract columns are left as they are.
    std::optional<TContratoCliente> contrato;
};

// What a check, a write or a delete answers.
using TRespostaCliente = TRespostaPessoa;

namespace clientes {

inline constexpr const char* ClasseMetodoSalvar = "TFrmCdCliente.BtnMdSalvarClick";

// The customer's field table: name, e-mails, home page and memo from the list, the address, both
// kinds' documents and the rural producer's state registration (natural row).
TFicha ficha();

// The customer as its save writes it (Pessoa, the natural or legal row, the address and the Cliente
// row, the contract columns where contracts are kept): the copy a change saves against.
TCopiaPessoa copia(const TDadosCliente& dados);

// The checks before the save, in the screen's order after the base save: salesperson chosen,
// required fields (name, credit limit, state, region, salesperson; the legal name when SPED is
// active and the person is legal), person kind, city (clears the municipality code when no city
// is selected), CPF/CNPJ check digits. The first failure answers; none: Ok. A document of a wrong
// length throws zv::Erro "Número inválido" (nothing written).
TRespostaCliente verifica(TDadosCliente& dados);

// The duplicate-document question ("Este CNPJ já está cadastrado com o …"), when another customer
// holds the CPF or CNPJ; the save goes on only when the user answers Yes.
std::optional<QString> perguntaDuplicidade(const TDadosCliente& dados);

// The SPED guard of a change (only when SPED is active, the CNPJ/CPF or the state differs from
// before and the customer has an electronic invoice this month).
// Yes to the question keeps the old document (restauraDocumento).
using pessoas::TGuardaSped;
TGuardaSped verificaSped(const TDadosCliente& dados);
// Puts the remembered CNPJ (legal) or CPF (natural) back.
void restauraDocumento(TDadosCliente& dados);

// Creates the customer in one transaction: the code (taken under lock, written back to
// dados.cdPessoa), Pessoa, the natural or legal row, the price rows of the installation that copies
// product prices, Cliente, Endereco, the typed phone and the event-log row "Cadastro de cliente".
// Ok "Inclusão Ok!"; a failure rolls everything back, goes to the error log and answers
// "Não foi possivel salvar os dados!\rMotivo: " and the reason.
TRespostaCliente inclui(TDadosCliente& dados);
// Writes the change in one transaction: the columns the user changed of Pessoa (with the change
// stamp), the natural/legal row, Endereco and Cliente (gravaCopia), the event-log row "Alteração de
// Cliente" and the change history. Ok "Alteração ok!"; a customer deleted or changed in those
// columns by another station since the load raises zv::db::CopiaVencida, nothing written; a failure
// rolls back, goes to the error log and answers "Não foi possivel alterar os dados!".
TRespostaCliente altera(TDadosCliente& dados);

// The customer is protected against change and delete (Cliente.dsExcluir "N").
bool protegido(int cdPessoa);
// Deletes the customer (the screen checked the right and asked for confirmation first): refused
// when it has launches or equipment; under cloud synchronisation only deactivated. One transaction
// with the event-log row "Exclusão de cliente.". Ok "Cliente excluído com sucesso!"; a customer
// already gone raises zv::db::CopiaVencida; a failure rolls back and answers "Você não pode
// excluir este cliente!".
TRespostaCliente exclui(int cdPessoa, const QString& existir);

} // namespace clientes
} // namespace zv::cadastros
