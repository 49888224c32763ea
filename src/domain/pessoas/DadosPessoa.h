#pragma once
#include "platform/db/CopiaRegistro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A person's rows as the registries' data pages give them, for the person store (TDAOPessoa):
// the Pessoa row, its natural (P_Fisica) or legal (P_Juridica) part, the main address (Endereco)
// and the phones (Telefone). Texts are cut to their columns' widths when written, unless the
// caller writes them as given (TNovaPessoa::cortaLarguras).
namespace zv::dominio {

// Pessoa's columns as a registry's data page gives them. Ser is set on creation only.
struct TDadosPessoa {
    QString nmPessoa;          // cut to 40
    QString Existir;           // "F" natural, "J" legal
    QDate dtCadastro;          // registration date as shown (workstation clock)
    QString dsTipoRecebimento; // cut to 20
    bool ativo = true;         // dsAtivo "S"/"N"
    QString dsMemo;
    QString dsHomePage;        // cut to 60
    QString dsEmail;           // stored lower case, cut to 60
    QString dsEmailNFe;        // stored lower case, cut to 60
    QString vlComissao;        // the field's text ("1,50"); empty reads 0
    bool naoContribuinte = false; // dsIndIEDest 1/0
    QString dsSUFRAMA;         // digits, cut to 9
};

// The natural-person row.
struct TDadosFisica {
    QString dsCpf;               // its digits are stored (zv::documento::caracteres)
    QString dsIdentidade;
    QString dtNascimento;        // "dd/mm/yyyy" as typed; null when not 10 characters or the empty mask
    QString dsNaturalidade;      // nickname on the customer screen
    QString dsInscricaoEstadual; // rural producer's registration, trimmed
};

// The legal-person row.
struct TDadosJuridica {
    QString CGC;                 // its digits and letters are stored (zv::documento::caracteres)
    QString dsInscricaoEstadual; // trimmed
    QString nmRazao;
    QString nmContato;
    QString dsTelefContato;
    QString dsRamalContato;
};

// The main address. State "EX" (abroad) stores municipality code "9999999".
struct TEnderecoPessoa {
    QString nmLogradouro;
    QString nrNumero;
    QString dsComplemento;
    QString dsCep;       // digits only are stored
    QString dsBairro;
    QString dsCidade;    // the city as the municipality list spells it
    QString cdMunicipio; // IBGE code
    QString dsUf;
    std::optional<int> cdCidade{}; // the domain's city code; NULL when unset
};

// A phone typed on a person's data page.
struct TTelefonePessoa {
    QString nmTelefone;
    QString dsRamal;
    QString dsTelefone; // kind
    QString nrDDD{};    // area code; NULL when null
    bool vazio() const { return nmTelefone.trimmed().isEmpty(); }
};

// A new person as one insert writes it: the Pessoa row with its role letter, the part of its
// kind (legal for Existir "J", natural otherwise), the main address and the phones.
struct TNovaPessoa {
    QString ser; // role letter ("C" customer, "F" supplier, "U" employee, "P" carrier …)
    TDadosPessoa pessoa;
    TDadosFisica fisica;
    TDadosJuridica juridica;
    TEnderecoPessoa endereco;
    QList<TTelefonePessoa> telefones;

    // The registries' form (set by default): texts cut to their columns' widths and an empty one
    // written empty, e-mails in lower case, CPF and CNPJ as their characters (an alphanumeric CNPJ
    // keeps its letters), CEP and SUFRAMA as digits, registrations
    // trimmed, the commission read from its text, dsIndIEDest from naoContribuinte, abroad's
    // municipality "9999999", phones without a number skipped, the change stamped with the
    // server's date and the logged-in user.
    // Unset, every text is written as given (a null text as NULL), every phone is written and
    // the columns below take their values (unset ones NULL).
    bool cortaLarguras = true;
    // dtCadastro is the server's date instead of pessoa.dtCadastro (both forms).
    bool cadastroDoServidor = false;
    // Without it no address row is written (a health plan has none).
    bool comEndereco = true;
    // As given form only: the commission, the IE indicator, the change user; dtAlteracao is the
    // server's date when alteracaoDoServidor is set.
    std::optional<double> vlComissao{};
    std::optional<int> dsIndIEDest{};
    bool alteracaoDoServidor = false;
    QString dsUsuario{};
};

// A person's record as a registry shows and saves it, table by table, each row's columns in the
// form the person store binds them (column → value). A row the registry does not write is left out
// (none); in a copy read from the database a row left out is a row that was not there.
struct TCopiaPessoa {
    zv::db::Colunas pessoa;                        // Pessoa (never its key)
    QString especie;                               // the kind of `documentos`: "J" P_Juridica, else P_Fisica
    std::optional<zv::db::Colunas> documentos{};   // the natural or legal row
    std::optional<zv::db::Colunas> endereco{};     // Endereco
    QString papel{};                               // the role's table (Cliente, Fornecedor …); empty: none
    std::optional<zv::db::Colunas> linhaPapel{};   // its row
};

// The copy a registry took when it showed the record: as read from the database and as its fields
// showed it (the writer's form of the page), so a value the page shows otherwise than stored is no
// change of the user's, nor a change of another station's.
struct TCopiaCarregadaPessoa {
    TCopiaPessoa lido;
    TCopiaPessoa mostrado;
};

// A person's nickname as a screen showed it: `dsNaturalidade` of the natural row, `nmContato` of the
// legal row (the row the person has, by its kind), as read; no row: none.
struct TApelidoPessoa {
    int cdPessoa = 0;
    QString tabela;              // P_Fisica or P_Juridica; empty: the person has neither row
    QString coluna;              // dsNaturalidade or nmContato
    QString valor;
};

// The columns of `colunas` named in `nomes` (those it holds).
inline zv::db::Colunas soColunas(const zv::db::Colunas& colunas, const QStringList& nomes)
{
    zv::db::Colunas r;
    for (const QString& n : nomes)
        if (colunas.contains(n))
            r.insert(n, colunas.value(n));
    return r;
}

} // namespace zv::dominio
