/*
 * Assembles the SQL text of the supplier list and of its printed report, and runs neither. One
 * column table feeds both the SELECT list and the names given to the screen, so the two stay in
 * step. The list statement grows in SQL order: joins, role and radio conditions, the condition of
 * the chosen field, then the ordering; the typed text is bound last. List and report share the
 * radio conditions, so the same radio choices filter both.
 */
#include "people/fornecedores/ConsultaFornecedores.h"

#include "people/pessoas/ListaPessoas.h"

#include <optional>

namespace zv::cadastros {

namespace {

// The order here is the order of the result columns, of the names from colunasFornecedores and of
// the columns a click can sort by, so an entry moves in all three at once. The prefixes P, C and E
// must match the aliases joined in consultaFornecedores.
const ColunaSelecao colunasDaConsultaFornecedores[] = {
    {"P.cdPessoa", "Código"},
    {"P.nmPessoa", "Fornecedor"},
    {"C.dsFlag", nullptr},
    {"C.dsFormaPagamento", nullptr},
    {"P.dsEmail", nullptr},
    {"P.dsEmailNFe", nullptr},
    {"P.Ser", nullptr},
    {"C.DescontoMaxPFisica", nullptr},
    {"C.DescontoMaxPJuridica", nullptr},
    {"C.TipoFreteFornecedor", nullptr},
    {"P.Existir", nullptr},
    {"P.dsHomePage", nullptr},
    {"P.dtCadastro", nullptr},
    {"P.dsAtivo", nullptr},
    // The notes as a text of at most 5000 characters.
    {"SUBSTR(P.dsMemo, 1, 5000)", "dsMemo"},
    {"P.dsUsuario", nullptr},
    {"P.dtAlteracao", nullptr},
    {"P.dsIndIEDest", nullptr},
    {"E.nmLogradouro", "Endereço"},
    {"E.nrNumero", nullptr},
    {"E.dsComplemento", "Complemento"},
    {"E.dsBairro", "Bairro"},
    {"E.dsCidade", "Cidade"},
    {"E.dsCep", "CEP"},
    {"E.dsUf", "Estado"},
    {"P.vlComissao", nullptr},
    {"C.nrIR", nullptr},
    {"C.nrTR", nullptr},
};

// Kept out of the main table because it is selected for kind 1 only. Alias F is not among the
// fixed joins, so it has to come from juncaoDocumento.
const ColunaSelecao nascimento{"F.dtNascimento", "Data_Nascimento"};

// The conditions of the three radio filters.
QString condicoesRadios(int pessoa, int tipo, int situacao)
{
    // The fragments added here start with AND and end with a space, so the caller must already
    // have opened a WHERE and may append straight after. A tipo other than 1 or 2 adds no
    // condition.
    QString sql;
    sql += condicaoPessoa(pessoa);
    if (tipo == 1)
        sql += QStringLiteral("AND C.dsFlag IS NULL ");
    else if (tipo == 2)
        sql += QStringLiteral("AND C.dsFlag = 'S' ");
    sql += condicaoSituacao(situacao);
    return sql;
}

} // namespace

QStringList itensFiltroFornecedores()
{
    return {QStringLiteral("Todos"),       QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Endereço"),
            QStringLiteral("Bairro"),      QStringLiteral("n° Telefone"), QStringLiteral("CNPJ"), QStringLiteral("CPF")};
}

// Guards the cast in consultaFornecedores: Codigo is 1 and Cpf is 7, so CampoPessoa::Cpf must be
// 6. Only the last value is compared, so a reordering in between has to be made in both enums.
static_assert(int(CampoFiltroFornecedor::Cpf) - int(CampoFiltroFornecedor::Codigo) == int(CampoPessoa::Cpf));

// These names match the statement only for the kind it really uses: under a CNPJ or CPF filter
// consultaFornecedores works with kind 0 and selects no birth date, even if kind 1 was chosen.
QStringList colunasFornecedores(int pessoa)
{
    QStringList r = nomesColunas(colunasDaConsultaFornecedores);
    if (pessoa == 1)
        r << nomeColuna(nascimento);
    return r;
}

ConsultaPreparada consultaFornecedores(const FiltroFornecedores& filtro)
{
    using F = CampoFiltroFornecedor;
    const F campo = F(filtro.campo);
    // The document filters search the table that holds the document, whatever kind was chosen.
    const int pessoa = campo == F::Cnpj || campo == F::Cpf ? 0 : filtro.pessoa;
    // After "Todos" the filter's fields are the shared ones in the same order.
    const bool usaTexto = campo >= F::Codigo && campo <= F::Cpf;
    const std::optional<CampoPessoa> porCampo =
        usaTexto ? std::optional(CampoPessoa(filtro.campo - int(F::Codigo))) : std::nullopt;

    QString lista = listaSelecao(colunasDaConsultaFornecedores);
    if (pessoa == 1)
        lista += QStringLiteral(", ") + selecaoColuna(nascimento);

    // Being inner joins, these drop a person without a Fornecedor or Endereco row, and would
    // repeat one with several addresses.
    QString sql = QStringLiteral("SELECT ") + lista
        + QStringLiteral(" FROM Pessoa P "
                         "INNER JOIN Fornecedor C ON C.cdPessoa = P.cdPessoa "
                         "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa ")
        + juncaoDocumento(pessoa, porCampo.value_or(CampoPessoa::Nome));
    // Joined for this filter only: otherwise suppliers without a phone would vanish and those with
    // several would repeat.
    if (campo == F::Telefone)
        sql += QStringLiteral("INNER JOIN Telefone T ON T.cdPessoa = P.cdPessoa ");
    sql += QStringLiteral("WHERE P.Ser = 'F' ") + condicoesRadios(pessoa, filtro.tipo, filtro.situacao);

    QString ordem;
    if (porCampo)
        sql += condicaoCampo(*porCampo, QStringLiteral("T"), ordem);

    // Names and streets in the reader's order (their key), so both engines list alike. A clicked
    // column orders every later listing, named by the list's own columns only.
    QString clicada;
    if (!filtro.ordemClicada.isEmpty()) {
        clicada = ordemDaColuna(colunasDaConsultaFornecedores, filtro.ordemClicada);
        // The birth date can be sorted by only when it is selected, hence the same test on kind 1.
        if (clicada.isEmpty() && pessoa == 1)
            clicada = ordemDaColuna({&nascimento, 1}, filtro.ordemClicada);
    }
    // The clicked column wins over the filter's order, and that over the name. The code at the end
    // settles ties, so equal names keep a fixed order.
    sql += QStringLiteral("ORDER BY ") + (!clicada.isEmpty() ? clicada : !ordem.isEmpty() ? ordem : QStringLiteral("zv_ordem(P.nmPessoa)"))
           + QStringLiteral(", P.cdPessoa");

    ConsultaPreparada c(sql);
    if (usaTexto)
        c.param(QStringLiteral("texto"), padraoInicio(filtro.texto));
    return c;
}

ConsultaPreparada consultaRelatorioFornecedores(int pessoa, int tipo, int situacao)
{
    // The Fornecedor join gives no printed column, but it limits the report to suppliers and
    // provides the C.dsFlag that condicoesRadios tests.
    return ConsultaPreparada(QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, E.nmLogradouro, E.dsBairro, E.dsCidade, E.dsUf "
                                            "FROM Pessoa P "
                                            "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                                            "INNER JOIN Fornecedor C ON C.cdPessoa = P.cdPessoa "
                                            "WHERE P.Ser = 'F' ")
                             + condicoesRadios(pessoa, tipo, situacao) + QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

} // namespace zv::cadastros
