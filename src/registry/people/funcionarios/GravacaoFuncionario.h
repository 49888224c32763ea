#pragma once
#include "people/pessoas/FichaPessoa.h"
#include "people/pessoas/RegistroPessoa.h"
#include "people/pessoas/RespostaPessoa.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// The employee registry's save and delete, without widgets: the screen reads its data page into
// TDadosFuncionario, runs the seller check (its questions and the seller-change dialog) before any
// write, calls the write and shows the answer's message. The lists of the data page and of the
// seller-change dialog are read here too.
namespace zv::cadastros {

// What the employee save reads: the person block (a natural person: the name trimmed, the CPF and
// CEP as digits, the birth date "dd/MM/yyyy" or empty, a free-text city without a municipality
// code, the retail commission as typed in pessoa.vlComissao; the registration date is the
// workstation's) and the employee's own fields.
struct TDadosFuncionario : TDadosCadastroPessoa {
    int cdCargo = 0;            // the chosen position
    QString cargo;              // its name as the combo shows it
    std::optional<int> cdSetor; // the chosen sector; none: null on creation, unchanged on a change
    QDate admissao;             // null: the picker is empty
    QString demissao;           // the dismissal box's text ("dd/mm/yyyy"); blank or the empty mask: null

    // Value fields as typed ("1.234,56"); empty reads 0.
    QString comissaoAtacado; // Pessoa.vlComAtacado
    QString salario;         // Funcionario.vlSalario (money)
    QString desconto;        // Funcionario.vlDesconto
    bool comDesconto = false; // the discount field is shown: written on a change only then

    QString carteiraTrabalho;
    QString inss;
    QString iss;
    QString pai;
    QString mae;
    QString estadoCivil;
    QString obs; // Funcionario.obs

    // A change only: the salesman the customers naming this employee move to, in the same
    // transaction as the change.
    std::optional<int> novoVendedor;
    QString nomeNovoVendedor; // as the dialog showed him
};

namespace funcionarios {

inline constexpr const char* ClasseMetodoSalvar = "TFrmCdFuncionarios.BtnMdSalvarClick";
inline constexpr const char* ClasseMetodoExcluir = "TFrmCdFuncionarios.BtnMdExcluirClick";

// The data page's person block: the name, the address with its free-text city and the CEP field
// MskCep from the list, and the natural person's CPF, identity and birthplace.
TFicha ficha();

// An item of the data page's position or sector list: its name and code.
struct TItemFuncionario {
    QString nome;
    QVariant codigo;
};
// The positions and the sectors by name (then code).
QList<TItemFuncionario> cargos(const QSqlDatabase& db);
QList<TItemFuncionario> setores(const QSqlDatabase& db);
// Every other active employee (code other than `cdPessoa`) whose position is "Vendedor" (case and
// accents ignored), by name: the salesmen the seller-change dialog offers.
QList<TItemFuncionario> outrosVendedores(const QSqlDatabase& db, int cdPessoa);

// Whether a position name makes its employees salesmen ("Vendedor", case ignored).
bool ehCargoVendedor(const QString& cargo);

// The question asked before an employee is saved inactive.
QString perguntaInativo();
// How many customers name the employee as their salesman.
int clientesDoVendedor(int cdPessoa);
// The question that offers to move those customers to another salesman.
QString perguntaSubstituicao(int clientes, const QString& nome);

// Creates the employee in one transaction: the code (taken under lock, written back to
// dados.cdPessoa), Pessoa (role "U", natural person, active), P_Fisica, Endereco, Funcionario and
// the event-log row "Cadastro de funcionário ". Ok "Inclusão Ok!"; a failure rolls everything
// back, goes to the error log and answers the error "Não foi possivel salvar os dados! " and the
// reason.
TRespostaPessoa inclui(TDadosFuncionario& dados);

// The employee as its change writes it (the Pessoa, P_Fisica, Endereco and Funcionario columns the
// screen shows): the copy a change saves against.
TCopiaPessoa copia(const TDadosFuncionario& dados);

// Writes the change in one transaction: the columns the user changed of Pessoa (with the change
// stamp), P_Fisica, Endereco and Funcionario (gravaCopia), then the customers move to the new
// salesman (when one was chosen); an inactive employee loses his logins (removeLogins); the
// event-log row "Alteração de funcionário". Ok "Alteração Ok!"; an employee deleted or changed in
// those columns by another station since the load raises zv::db::CopiaVencida, nothing written
// (the customers keep their salesman); a failure rolls everything back, goes to the error log
// and answers "Não foi possivel alterar os dados! " and the reason.
TRespostaPessoa altera(const TDadosFuncionario& dados);

// Deletes the employee (the screen checked the right and asked first) in one transaction: his
// logins go first (removeLogins); then under cloud synchronisation he is only deactivated,
// otherwise P_Fisica, Endereco, Telefone, Funcionario and Pessoa go, with the event-log row
// "Exclusão de funcionário". Ok "Funcionário excluído com sucesso!". An employee still named
// elsewhere (customers naming him as their salesman, launches, the current user's own login …: the
// schema's reference list) and any failure roll everything back and answer "Você não pode excluir
// este funcionário!".
TRespostaPessoa exclui(int cdPessoa);

// Removes the employee's logins (Senha) with their rights (Permissao), except the login the
// current user is logged in with (compared without case or accents). Inside the caller's
// transaction.
void removeLogins(const QSqlDatabase& db, int cdPessoa);

} // namespace funcionarios
} // namespace zv::cadastros
