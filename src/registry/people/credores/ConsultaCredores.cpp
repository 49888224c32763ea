#include "people/credores/ConsultaCredores.h"

#include "people/pessoas/ListaPessoas.h"

namespace zv::cadastros {

namespace {

using F = CampoFiltroCredor;

// A column of the list: its selection and whether it is text (sorted case and accents ignored, so
// both engines list alike).
struct ColunaCredor {
    ColunaSelecao selecao;
    bool texto;
};

const ColunaCredor colunasLista[] = {
    {{"P.cdPessoa", "Código"}, false},
    {{"P.nmPessoa", "Credor"}, true},
    {{"P.dsEmail", nullptr}, true},
    {{"P.dsEmailNFe", nullptr}, true},
    {{"P.Ser", nullptr}, true},
    {{"P.Existir", nullptr}, true},
    {{"P.dsHomePage", nullptr}, true},
    {{"P.dtCadastro", nullptr}, false},
    {{"P.dsAtivo", nullptr}, true},
    // The notes as a text of at most 5000 characters.
    {{"SUBSTR(P.dsMemo, 1, 5000)", "dsMemo"}, true},
    {{"P.dsUsuario", nullptr}, true},
    {{"P.dtAlteracao", nullptr}, false},
    {{"E.nmLogradouro", "Endereço"}, true},
    {{"E.dsComplemento", "Complemento"}, true},
    {{"E.dsBairro", "Bairro"}, true},
    {{"E.dsCidade", "Cidade"}, true},
    {{"E.dsCep", "CEP"}, true},
    {{"E.dsUf", "Estado"}, true},
    {{"P.vlComissao", nullptr}, false},
    {{"E.nrNumero", "Numero"}, true},
};

const ColunaCredor nascimentoCredor{{"F.dtNascimento", "Data_Nascimento"}, false};

// The print reads the report's own column names.
const char* const colunasRelatorio[] = {"P.cdPessoa", "P.nmPessoa", "P.dsEmail", "P.Ser", "P.Existir", "P.dsHomePage",
                                        "P.dtCadastro", "P.dsAtivo", "SUBSTR(P.dsMemo, 1, 5000) AS dsMemo", "P.dsUsuario",
                                        "P.dtAlteracao", "E.nmLogradouro", "E.dsComplemento", "E.dsBairro", "E.dsCidade",
                                        "E.dsCep", "E.dsUf", "P.vlComissao"};

// The kind filter the statement applies: the document filters search both kinds.
int pessoaEfetiva(const FiltroCredores& f)
{
    const F campo = F(f.campo);
    return campo == F::Cnpj || campo == F::Cpf ? 0 : f.pessoa;
}

// What orders by the list column `nome`; empty when it is none of the list's columns.
QString ordemDaColuna(const QString& nome, int pessoa)
{
    QList<ColunaCredor> todas(std::begin(colunasLista), std::end(colunasLista));
    if (pessoa == 1)
        todas << nascimentoCredor;
    for (const ColunaCredor& c : todas) {
        if (nomeColuna(c.selecao).compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        QString fonte = QString::fromLatin1(c.selecao.fonte);
        if (c.texto)
            return QStringLiteral("zv_ordem(%1)").arg(fonte);
        // A commission or a date never set lists first on both engines alike.
        return fonte + QStringLiteral(" NULLS FIRST");
    }
    return {};
}

// FROM, WHERE and ORDER BY of both statements, binding the filter text.
QString corpo(const FiltroCredores& f, ConsultaPreparada& c)
{
    const F campo = F(f.campo);
    const int pessoa = pessoaEfetiva(f);
    QString sql = QStringLiteral(" FROM Pessoa P "
                                 "INNER JOIN Diversos C ON C.cdPessoa = P.cdPessoa "
                                 "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa ");
    // After "Todos" the filter's fields are the shared ones in the same order.
    const bool porCampo = campo >= F::Codigo && campo <= F::Cpf;
    const CampoPessoa comum = porCampo ? CampoPessoa(f.campo - int(F::Codigo)) : CampoPessoa::Nome;
    sql += juncaoDocumento(pessoa, comum);
    if (campo == F::Telefone)
        sql += QStringLiteral("INNER JOIN Telefone T ON T.cdPessoa = P.cdPessoa ");
    sql += QStringLiteral("WHERE P.Ser = 'D' ") + condicaoPessoa(pessoa) + condicaoSituacao(f.situacao);

    QString ordem;
    if (porCampo)
        sql += condicaoCampo(comum, QStringLiteral("T"), ordem);
    if (campo != F::Todos)
        c.param(QStringLiteral("texto"), padraoInicio(f.texto));

    // "Todos" is always ordered by the sort column, the others once a title was clicked; the code
    // breaks ties so equal names list alike on both engines.
    const QString clicada = campo == F::Todos || f.ordemClicada ? ordemDaColuna(f.ordem, pessoa) : QString();
    if (!clicada.isEmpty())
        ordem = clicada;
    else if (ordem.isEmpty())
        ordem = QStringLiteral("zv_ordem(P.nmPessoa)");
    return sql + QStringLiteral("ORDER BY ") + ordem + QStringLiteral(", P.cdPessoa");
}

// The statement with the select list `lista` (the birth date added for natural persons).
ConsultaPreparada consulta(QStringList lista, const FiltroCredores& filtro)
{
    if (pessoaEfetiva(filtro) == 1)
        lista << selecaoColuna(nascimentoCredor.selecao);
    ConsultaPreparada c;
    const QString resto = corpo(filtro, c);
    ConsultaPreparada r(QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + resto);
    for (const auto& [nome, valor] : c.parametros())
        r.param(nome, valor);
    return r;
}

} // namespace

QStringList itensFiltroCredores()
{
    return {QStringLiteral("Todos"),  QStringLiteral("Código"),      QStringLiteral("Nome"), QStringLiteral("Endereço"),
            QStringLiteral("Bairro"), QStringLiteral("n° Telefone"), QStringLiteral("CNPJ"), QStringLiteral("CPF")};
}

static_assert(int(CampoFiltroCredor::Cpf) - int(CampoFiltroCredor::Codigo) == int(CampoPessoa::Cpf));

QStringList colunasCredores(int pessoa)
{
    QStringList r;
    for (const ColunaCredor& c : colunasLista)
        r << nomeColuna(c.selecao);
    if (pessoa == 1)
        r << nomeColuna(nascimentoCredor.selecao);
    return r;
}

ConsultaPreparada consultaCredores(const FiltroCredores& filtro)
{
    QStringList lista;
    for (const ColunaCredor& c : colunasLista)
        lista << selecaoColuna(c.selecao);
    return consulta(lista, filtro);
}

ConsultaPreparada consultaRelatorioCredores(const FiltroCredores& filtro)
{
    QStringList lista;
    for (const char* c : colunasRelatorio)
        lista << QString::fromLatin1(c);
    return consulta(lista, filtro);
}

} // namespace zv::cadastros
