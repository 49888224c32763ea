#pragma once
#include "people/pessoas/RegistroPessoa.h"

#include <QString>

#include <initializer_list>
#include <span>
#include <vector>

// The field table of a person registry's data page: for each text field of the person block, the
// control's objectName, where it is loaded from (a column of the list's row, or the natural or
// legal row), the member of TDadosCadastroPessoa the save reads it into, and its rules. One table
// per role drives, in TFrmCdPessoa, the load of a record into the page and the read of the page
// for the save; the role's own fields are read by the role's hooks.
namespace zv::cadastros {

// Where a field is loaded from.
enum class OrigemCampo {
    Lista,    // the list row's column `coluna`
    Fisica,   // the natural row (shown for kind "F", emptied for "J")
    Juridica, // the legal row (shown for kind "J", emptied for "F")
};

// Rules of a field, combined with |.
enum RegraCampo : unsigned {
    SemRegra = 0,
    Obrigatorio = 1, // marked required on the page (checked by the base's required check)
    Apara = 2,       // read trimmed
    Digitos = 4,     // read as its digits only (masked documents, CEP)
    Documento = 8,   // read as a CPF's or CNPJ's characters (an alphanumeric CNPJ keeps its letters)
};

struct TCampoPessoa {
    const char* objeto; // the control's objectName (a line edit or a memo)
    OrigemCampo origem;
    const char* coluna; // the list column (origin Lista); null otherwise
    QString& (*membro)(TDadosCadastroPessoa&);
    unsigned regras = SemRegra;
};

// The members a table names.
namespace campo {
inline QString& nome(TDadosCadastroPessoa& d) { return d.pessoa.nmPessoa; }
inline QString& memo(TDadosCadastroPessoa& d) { return d.pessoa.dsMemo; }
inline QString& homePage(TDadosCadastroPessoa& d) { return d.pessoa.dsHomePage; }
inline QString& email(TDadosCadastroPessoa& d) { return d.pessoa.dsEmail; }
inline QString& emailNFe(TDadosCadastroPessoa& d) { return d.pessoa.dsEmailNFe; }
inline QString& cpf(TDadosCadastroPessoa& d) { return d.fisica.dsCpf; }
inline QString& identidade(TDadosCadastroPessoa& d) { return d.fisica.dsIdentidade; }
inline QString& nascimento(TDadosCadastroPessoa& d) { return d.fisica.dtNascimento; }
inline QString& naturalidade(TDadosCadastroPessoa& d) { return d.fisica.dsNaturalidade; }
inline QString& inscricaoFisica(TDadosCadastroPessoa& d) { return d.fisica.dsInscricaoEstadual; }
inline QString& cnpj(TDadosCadastroPessoa& d) { return d.juridica.CGC; }
inline QString& inscricao(TDadosCadastroPessoa& d) { return d.juridica.dsInscricaoEstadual; }
inline QString& razao(TDadosCadastroPessoa& d) { return d.juridica.nmRazao; }
inline QString& contato(TDadosCadastroPessoa& d) { return d.juridica.nmContato; }
inline QString& telefoneContato(TDadosCadastroPessoa& d) { return d.juridica.dsTelefContato; }
inline QString& ramalContato(TDadosCadastroPessoa& d) { return d.juridica.dsRamalContato; }
inline QString& logradouro(TDadosCadastroPessoa& d) { return d.endereco.nmLogradouro; }
inline QString& numero(TDadosCadastroPessoa& d) { return d.endereco.nrNumero; }
inline QString& complemento(TDadosCadastroPessoa& d) { return d.endereco.dsComplemento; }
inline QString& cep(TDadosCadastroPessoa& d) { return d.endereco.dsCep; }
inline QString& bairro(TDadosCadastroPessoa& d) { return d.endereco.dsBairro; }
inline QString& cidade(TDadosCadastroPessoa& d) { return d.endereco.dsCidade; }
} // namespace campo

// A role's table: its own rows joined with the shared blocks below.
using TFicha = std::vector<TCampoPessoa>;

namespace ficha {

// The shared blocks: the address (the number read from the list column `colunaNumero`), the
// natural person's CPF, identity, birth date and birthplace, and the legal person's CNPJ, state
// registration, company name, contact, contact phone and extension.
TFicha endereco(const char* colunaNumero);
TFicha documentosFisica();
TFicha documentosJuridica();
// The parts one after the other.
TFicha junta(std::initializer_list<TFicha> partes);

// The text as the save reads it under the field's rules.
QString lido(const TCampoPessoa& c, const QString& texto);

// Reads `texto(objeto)` of every field of the table into `d` (a field named twice is read into
// both members).
template <typename Texto>
void le(std::span<const TCampoPessoa> tabela, TDadosCadastroPessoa& d, Texto&& texto)
{
    for (const TCampoPessoa& c : tabela)
        c.membro(d) = lido(c, texto(c.objeto));
}

// Loads a record: `mostra(objeto, texto)` for every field, the list's columns from
// `lista(coluna)`; for kind `existir` ("F" natural, otherwise legal) the fields of the other kind
// are emptied, then those of the kind shown take the row read (`linhas`), so a field named in
// both rows shows the kind's value.
template <typename Lista, typename Mostra>
void carrega(std::span<const TCampoPessoa> tabela, Lista&& lista, const QString& existir, TDadosCadastroPessoa& linhas,
             Mostra&& mostra)
{
    const OrigemCampo especie = existir == QLatin1String("F") ? OrigemCampo::Fisica : OrigemCampo::Juridica;
    for (const TCampoPessoa& c : tabela)
        if (c.origem == OrigemCampo::Lista)
            mostra(c.objeto, lista(c.coluna));
    for (const TCampoPessoa& c : tabela)
        if (c.origem != OrigemCampo::Lista && c.origem != especie)
            mostra(c.objeto, QString());
    for (const TCampoPessoa& c : tabela)
        if (c.origem == especie)
            mostra(c.objeto, c.membro(linhas));
}

} // namespace ficha
} // namespace zv::cadastros
