#pragma once
#include "domain/pessoas/DadosPessoa.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the people registries (customers, suppliers, employees, branches, carriers, creditors,
// professionals …) share when they write a person: the Pessoa row, its natural (P_Fisica) or
// legal (P_Juridica) row, the main address (Endereco), the first phone, new codes, the CPF/CNPJ
// check digits and duplicate look-up, the delete or deactivation of the person rows, and the
// SPED change history (PESSOA_ALT_SPED).
//
// The person's rows are written by the domain's person store (TDAOPessoa), which the registries
// call directly; what is here is the registries' own. Writes run on the given connection inside the caller's
// Transacao (the role's save is one transaction with its event-log row). Every value is bound.
namespace zv::cadastros {

// The person's rows as the person store writes them (domain/pessoas/DadosPessoa.h).
using zv::dominio::TCopiaCarregadaPessoa;
using zv::dominio::TCopiaPessoa;
using zv::dominio::TDadosFisica;
using zv::dominio::TDadosJuridica;
using zv::dominio::TDadosPessoa;
using zv::dominio::TEnderecoPessoa;
using zv::dominio::TTelefonePessoa;

// Values of the EFD participant register watched by the change history, in slot order.
struct TValoresSped {
    QString nome;        // field "03"
    QString cnpj;        // "05"
    QString cpf;         // "06"
    QString ie;          // never written to the history
    QString cdMunicipio; // "08"
    QString logradouro;  // "10"
    QString numero;      // "11"
    QString complemento; // "12"
    QString bairro;      // "13"
};

// What the customer and supplier saves read from the data page besides their role's own row, plus
// the values remembered at Change.
struct TDadosCadastroPessoa {
    // Each role's screen hands its own derived data through a pointer to this base.
    TDadosCadastroPessoa() = default;
    TDadosCadastroPessoa(const TDadosCadastroPessoa&) = default;
    TDadosCadastroPessoa(TDadosCadastroPessoa&&) = default;
    TDadosCadastroPessoa& operator=(const TDadosCadastroPessoa&) = default;
    TDadosCadastroPessoa& operator=(TDadosCadastroPessoa&&) = default;
    virtual ~TDadosCadastroPessoa() = default;

    bool novo = true; // creating (Novo) or changing (Alterar)
    int cdPessoa = 0; // the code field; on creation the code given is written back

    TDadosPessoa pessoa;     // Existir empty: no kind chosen
    TDadosFisica fisica;     // used for Existir "F"
    TDadosJuridica juridica; // used for Existir "J"
    TEnderecoPessoa endereco;
    bool cidadeSelecionada = false; // an item of the city combo is chosen
    TTelefonePessoa telefone;       // written on creation only

    // The record as the screen showed it (a change saves against it; none: it could not be taken,
    // for `motivoSemCopia`, and a change is refused).
    std::optional<TCopiaCarregadaPessoa> carregada;
    QString motivoSemCopia;

    // Remembered at Change: the CNPJ, the state as loaded and the watched values before.
    QString cnpjAntes;
    QString ufCarregada;
    TValoresSped antes;

    bool ehJuridica() const { return pessoa.Existir == QLatin1String("J"); }
    // The watched values as the fields hold them now: the CNPJ and the legal row's state
    // registration for a legal person, the CPF and the natural row's otherwise; a foreign address
    // (state "EX") reads the municipality code "9999999".
    TValoresSped valoresSped() const;
};

// A person found by the duplicate-document look-up.
struct TPessoaEncontrada {
    int cdPessoa = 0;
    QString nmPessoa;
};

namespace pessoas {

// A text column's value, cut to the column's width in characters (code points, as the database
// counts them), never inside a character: an emoji or an accented letter stays whole or goes. An
// empty field is stored as an empty text,
// never null, so the lists' LIKE filters still find the row.
QString texto(const QString& valor, int largura);

// The digits of a text.
QString digitos(const QString& texto);
// CPF (11 digits) or CNPJ (14 digits) check digits: an empty number passes; any other length
// throws zv::Erro "Número inválido".
bool documentoConfere(const QString& numero);

// "<user code> <login name>" of the logged-in user, cut to 15 characters (the width the lists read).
QString usuarioAlteracao();
// The store generates the fiscal or the PIS/COFINS EFD (campo_52 or campo_53 at login).
bool spedAtivo();
// The store synchronises products with a cloud server whose address is set: persons are then
// deactivated instead of deleted.
bool somenteInativa();

// Another person of role `ser` (code other than `cdPessoa`) holding the CNPJ (`existir` "J") or
// the CPF (otherwise); none when the number's digits are empty.
std::optional<TPessoaEncontrada> documentoDuplicado(const QSqlDatabase& db, const QString& ser,
                                                    const QString& existir, const QString& numero, int cdPessoa);

// Whether the person has any launch (Lancto).
bool possuiLancamentos(const QSqlDatabase& db, int cdPessoa);
// Deletes the natural and the legal row (`existir` is the kind shown), the address, every phone and
// the change history; the role's rows and finally the Pessoa row are the caller's
// (TDAOPessoa::apagaPessoa).
void apagaDependentes(const QSqlDatabase& db, int cdPessoa, const QString& existir);

// Writes the change history of one change: for each watched value (not the state registration)
// whose content before is not blank and differs from now, one row per person, day and field
// holding the content before (a second change of the day overwrites it). `data` is the run date.
void gravaHistoricoSped(const QSqlDatabase& db, int cdPessoa, const TValoresSped& antes, const TValoresSped& depois,
                        const QDate& data);

} // namespace pessoas
} // namespace zv::cadastros
