#pragma once
#include <QDate>
#include <QList>
#include <QString>

// A person's rows as the registries' data pages give them, for the person store (TDAOPessoa):
// the Pessoa row, its natural (P_Fisica) or legal (P_Juridica) part, the main address (Endereco)
// and the phones (Telefone). Texts are cut to their columns' widths when written.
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
    QString dsCpf;               // digits only are stored
    QString dsIdentidade;
    QString dtNascimento;        // "dd/mm/yyyy" as typed; null when not 10 characters or the empty mask
    QString dsNaturalidade;      // nickname on the customer screen
    QString dsInscricaoEstadual; // rural producer's registration, trimmed
};

// The legal-person row.
struct TDadosJuridica {
    QString CGC;                 // digits only are stored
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
};

// A phone typed on a person's data page.
struct TTelefonePessoa {
    QString nmTelefone;
    QString dsRamal;
    QString dsTelefone; // kind
    bool vazio() const { return nmTelefone.trimmed().isEmpty(); }
};

// A new person as one insert writes it: the Pessoa row with its role letter, the part of its
// kind (legal for Existir "J", natural otherwise), the main address and the phones (empty
// numbers are skipped).
struct TNovaPessoa {
    QString ser; // role letter ("C" customer, "F" supplier, "U" employee, "P" carrier …)
    TDadosPessoa pessoa;
    TDadosFisica fisica;
    TDadosJuridica juridica;
    TEnderecoPessoa endereco;
    QList<TTelefonePessoa> telefones;
};

} // namespace zv::dominio
