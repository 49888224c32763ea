#include "funcionarios/ConsultaFuncionarios.h"

#include "parametros/CadastroParametro.h"

namespace zv::cadastros {

namespace {

// The select list: source and the alias it is read under (none: the column's own name).
struct Coluna {
    const char* fonte;
    const char* alias;
};

const Coluna colunas[] = {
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

QString nomeDe(const Coluna& c)
{
    if (c.alias)
        return QString::fromUtf8(c.alias);
    const QString fonte = QString::fromLatin1(c.fonte);
    return fonte.mid(fonte.indexOf(QLatin1Char('.')) + 1);
}

QString selecao(const Coluna& c)
{
    return c.alias ? QString::fromLatin1(c.fonte) + QStringLiteral(" AS ") + QString::fromUtf8(c.alias)
                   : QString::fromLatin1(c.fonte);
}

} // namespace

QStringList itensFiltroFuncionarios()
{
    return {QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Cargo")};
}

QStringList colunasFuncionarios()
{
    QStringList r;
    for (const Coluna& c : colunas)
        r << nomeDe(c);
    return r;
}

ConsultaPreparada consultaFuncionarios(const FiltroFuncionarios& filtro)
{
    QStringList lista;
    for (const Coluna& c : colunas)
        lista << selecao(c);
    // Without an address row or with a position that no longer exists an employee is not listed.
    QString sql = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", "))
        + QStringLiteral(" FROM Pessoa P "
                         "INNER JOIN Funcionario F ON P.cdPessoa = F.cdPessoa "
                         "LEFT JOIN Setor S ON S.cdSetor = F.cdSetor "
                         "INNER JOIN Endereco E ON P.cdPessoa = E.cdPessoa "
                         "INNER JOIN Cargo C ON C.cdCargo = F.cdCargo "
                         "WHERE P.Ser = 'U' ");
    if (filtro.situacao == 1)
        sql += QStringLiteral("AND P.dsAtivo = 'S' ");
    else if (filtro.situacao == 2)
        sql += QStringLiteral("AND P.dsAtivo = 'N' ");
    bool comTexto = true;
    switch (CampoFiltroFuncionario(filtro.campo)) {
    case CampoFiltroFuncionario::Codigo:
        sql += QStringLiteral("AND CAST(P.cdPessoa AS VARCHAR(10)) LIKE :texto ORDER BY P.cdPessoa");
        break;
    case CampoFiltroFuncionario::Nome:
        sql += QStringLiteral("AND zv_fold(P.nmPessoa) LIKE zv_fold(:texto) ORDER BY P.nmPessoa, P.cdPessoa");
        break;
    case CampoFiltroFuncionario::Cargo:
        sql += QStringLiteral("AND zv_fold(C.nmCargo) LIKE zv_fold(:texto) ORDER BY P.nmPessoa, P.cdPessoa");
        break;
    default:
        comTexto = false;
        sql += QStringLiteral("ORDER BY P.nmPessoa, P.cdPessoa");
        break;
    }
    ConsultaPreparada c(sql);
    if (comTexto)
        c.param(QStringLiteral("texto"), textoFiltro(filtro.texto, 40));
    return c;
}

} // namespace zv::cadastros
