/*
 * Builds the SELECT behind the employee list, along with its filter captions and column names. One
 * column table feeds both the select list and the column names, so the two cannot drift apart. The
 * statement is put together in a fixed order: columns and joins, the situation condition, then the
 * text condition with its ordering. The pattern is bound last, and only when the chosen filter has
 * a placeholder for it.
 */
#include "people/funcionarios/ConsultaFuncionarios.h"

#include "people/pessoas/ListaPessoas.h"

#include "people/parametros/CadastroParametro.h"

namespace zv::cadastros {

namespace {

// Each entry pairs an expression with its caption, or nullptr where it has none. C.nmCargo is
// selected twice, once with a caption and once without, so a lookup by column name meets two
// candidates.
const ColunaSelecao colunasDaConsultaFuncionarios[] = {
    {"P.cdPessoa", "Código"},
    {"P.nmPessoa", "Funcionario"},
    {"C.nmCargo", "Cargo"},
    {"P.Ser", nullptr},
    {"P.Existir", nullptr},
    {"P.dtCadastro", nullptr},
    {"F.nmMae", nullptr},
    {"F.nmPai", nullptr},
    {"F.dsInss", nullptr},
    {"F.dsIss", nullptr},
    {"F.dsCarTrab", nullptr},
    {"F.vlSalario", nullptr},
    {"F.dtAdmissao", nullptr},
    {"F.dtDemissao", nullptr},
    {"F.dsEstCivil", nullptr},
    {"F.cdCargo", nullptr},
    {"C.nmCargo", nullptr},
    {"E.nmLogradouro", "Endereço"},
    {"E.dsComplemento", "Complemento"},
    {"E.dsBairro", "Bairro"},
    {"E.dsCidade", "Cidade"},
    {"E.dsCep", "CEP"},
    {"E.dsUf", "Estado"},
    {"P.dsAtivo", nullptr},
    {"P.vlComissao", nullptr},
    {"F.vlDesconto", nullptr},
    {"P.vlComAtacado", nullptr},
    {"F.cdSetor", nullptr},
    {"S.dsSetor", nullptr},
    {"F.obs", nullptr},
};

} // namespace

// The position of each caption is its CampoFiltroFuncionario value: "Cargo" is index 3. Change
// both together.
QStringList itensFiltroFuncionarios()
{
    return {QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Cargo")};
}

QStringList colunasFuncionarios()
{
    return nomesColunas(colunasDaConsultaFuncionarios);
}

// The sector is joined with LEFT JOIN, so an employee without one still appears.
ConsultaPreparada consultaFuncionarios(const FiltroFuncionarios& filtro)
{
    // Without an address row or with a position that no longer exists an employee is not listed.
    QString sql = QStringLiteral("SELECT ") + listaSelecao(colunasDaConsultaFuncionarios)
        + QStringLiteral(" FROM Pessoa P "
                         "INNER JOIN Funcionario F ON P.cdPessoa = F.cdPessoa "
                         "LEFT JOIN Setor S ON S.cdSetor = F.cdSetor "
                         "INNER JOIN Endereco E ON P.cdPessoa = E.cdPessoa "
                         "INNER JOIN Cargo C ON C.cdCargo = F.cdCargo "
                         "WHERE P.Ser = 'U' ");
    sql += condicaoSituacao(filtro.situacao);
    bool comTexto = true;
    switch (CampoFiltroFuncionario(filtro.campo)) {
    case CampoFiltroFuncionario::Codigo:
        // The code is cast to text so that LIKE can compare its beginning: "12" is bound as "12%"
        // and finds 12, 120 and 1234.
        sql += QStringLiteral("AND CAST(P.cdPessoa AS VARCHAR(10)) LIKE :texto ORDER BY P.cdPessoa");
        break;
    case CampoFiltroFuncionario::Nome:
        // The code as second sort key keeps employees of the same name in a stable order.
        sql += QStringLiteral("AND %1 ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa").arg(filtroLista(QStringLiteral("P.nmPessoa")));
        break;
    case CampoFiltroFuncionario::Cargo:
        sql += QStringLiteral("AND %1 ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa").arg(filtroLista(QStringLiteral("C.nmCargo")));
        break;
    default:
        comTexto = false;
        sql += QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
        break;
    }
    ConsultaPreparada c(sql);
    if (comTexto)
        c.param(QStringLiteral("texto"), textoFiltro(filtro.texto, 40));
    return c;
}

} // namespace zv::cadastros
