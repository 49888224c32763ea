#pragma once
#include "pessoas/RegistroPessoa.h"

#include <QString>
#include <optional>

// The customer registry's save and delete, without widgets: the screen fills TDadosCliente from
// its controls, runs the checks, asks its questions, calls the write and shows the answer's
// message (moving the focus to the answer's field and keeping its edit state on a failure).
namespace zv::cadastros {

// Every value the customer save reads from the data page, plus the values remembered at Change.
struct TDadosCliente {
    bool novo = true; // creating (Novo) or changing (Alterar)
    int cdPessoa = 0; // the code field; on creation the code tried is written back

    TDadosPessoa pessoa;       // Existir empty: no kind chosen
    TDadosFisica fisica;       // used for Existir "F"
    TDadosJuridica juridica;   // used for Existir "J"
    TEnderecoPessoa endereco;
    bool cidadeSelecionada = false; // an item of the city combo is selected
    TTelefonePessoa telefone;       // written on creation only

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

    // Remembered at Change: the documents, the state as loaded and the watched values before.
    QString cnpjAntes;
    QString cpfAntes;
    QString ufCarregada;
    TValoresSped antes;

    bool ehJuridica() const { return pessoa.Existir == QLatin1String("J"); }
    // The watched values as the fields hold them now.
    TValoresSped valoresSped() const;
};

// What a check, a write or a delete answers.
struct TRespostaCliente {
    enum class Tipo {
        Ok,      // done: `mensagem` is the information to show ("Inclusão Ok!" …), may be empty
        Aviso,   // refused before anything was written: warning ("Atenção", exclamation)
        Erro,    // refused or failed: error box
        Recusa,  // refused delete (launches, equipment): OK box
    };
    Tipo tipo = Tipo::Ok;
    QString mensagem;
    QString campo;        // objectName of the field to focus; empty: none
    bool limpaCampo = false; // the screen empties `campo` (an invalid CPF or CNPJ)
    bool ok() const { return tipo == Tipo::Ok; }
};

namespace clientes {

inline constexpr const char* ClasseMetodoSalvar = "TFrmCdCliente.BtnMdSalvarClick";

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
struct TGuardaSped {
    bool recusada = false;  // the state changed: show `aviso` and stop, still changing
    QString aviso;          // warning ("Atenção", exclamation); empty: nothing to say
    QString pergunta;       // after the warning: Yes keeps the old document (restauraDocumento)
};
TGuardaSped verificaSped(const TDadosCliente& dados);
// Puts the remembered CNPJ (legal) or CPF (natural) back.
void restauraDocumento(TDadosCliente& dados);

// Creates the customer in one transaction: the code (taken under lock, written back to
// dados.cdPessoa), Pessoa, the natural or legal row, the price rows of the installation that copies
// product prices, Cliente, Endereco, the typed phone and the event-log row "Cadastro de cliente".
// Ok "Inclusão Ok!"; a failure rolls everything back, goes to the error log and answers
// "Não foi possivel salvar os dados!\rMotivo: " and the reason.
TRespostaCliente inclui(TDadosCliente& dados);
// Writes the change in one transaction: natural/legal rows, Pessoa, Endereco, the event-log row
// "Alteração de Cliente", Cliente and the change history. Ok "Alteração ok!"; a failure rolls back,
// goes to the error log and answers "Não foi possivel alterar os dados!".
TRespostaCliente altera(TDadosCliente& dados);

// The customer is protected against change and delete (Cliente.dsExcluir "N").
bool protegido(int cdPessoa);
// Deletes the customer (the screen checked the right and asked for confirmation first): refused
// when it has launches or equipment; under cloud synchronisation only deactivated. One transaction
// with the event-log row "Exclusão de cliente.". Ok "Cliente excluído com sucesso!"; a failure
// rolls back and answers "Você não pode excluir este cliente!".
TRespostaCliente exclui(int cdPessoa, const QString& existir);

} // namespace clientes
} // namespace zv::cadastros
