/*
 * Builds the SQL fragments from which the person lists assemble their statements: select list,
 * joins, conditions and ORDER BY terms. A column's read name and its select text come from the
 * same ColunaSelecao entry, so the two stay in step. Each condition starts with "AND " and ends
 * with a space, so it can be appended to a WHERE that already has a first condition. The fragments
 * rely on the table aliases P, E and F, where F is the one that juncaoDocumento joins.
 */
#include "people/pessoas/ListaPessoas.h"

#include "platform/db/FiltroTexto.h"

namespace zv::cadastros {

QString nomeColuna(const ColunaSelecao& c)
{
    if (c.alias)
        return QString::fromUtf8(c.alias);
    const QString fonte = QString::fromUtf8(c.fonte);
    // Without a dot indexOf gives -1, so the cut starts at 0 and keeps the whole source:
    // "P.nmPessoa" becomes "nmPessoa", while "nmPessoa" stays as it is.
    return fonte.mid(fonte.indexOf(QLatin1Char('.')) + 1);
}

QString selecaoColuna(const ColunaSelecao& c)
{
    const QString fonte = QString::fromUtf8(c.fonte);
    return c.alias ? fonte + QStringLiteral(" AS ") + QString::fromUtf8(c.alias) : fonte;
}

QStringList nomesColunas(std::span<const ColunaSelecao> colunas)
{
    QStringList r;
    for (const ColunaSelecao& c : colunas)
        r << nomeColuna(c);
    return r;
}

QString listaSelecao(std::span<const ColunaSelecao> colunas)
{
    QStringList r;
    for (const ColunaSelecao& c : colunas)
        r << selecaoColuna(c);
    return r.join(QStringLiteral(", "));
}

// The "%" is added before the cut and counts towards the 40 characters: 39 typed characters keep
// it, 40 do not.
QString padraoInicio(const QString& texto) { return padraoDigitado((texto + QLatin1Char('%')).left(40)); }

QString padraoDigitado(const QString& padrao) { return zv::db::padraoBusca(padrao, zv::db::Busca::Padrao); }

QString parecido(const QString& coluna, const QString& parametro)
{
    // Only the SQL text of the filter is taken, so the caller has to bind the pattern under
    // `parametro` itself.
    return QStringLiteral("AND ") + zv::db::filtroTexto(coluna, parametro, {}, zv::db::Busca::Padrao).sql + QLatin1Char(' ');
}

int posicaoColuna(const QStringList& nomes, const QString& nome)
{
    for (int i = 0; i < nomes.size(); ++i)
        if (nomes[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

bool colunaDeNome(const ColunaSelecao& c)
{
    // Entries must be lower case, because the source name is folded with toLower before the
    // look-up. The source decides, not the alias.
    static const QStringList nomes{QStringLiteral("nmpessoa"),    QStringLiteral("nmlogradouro"), QStringLiteral("dsbairro"),
                                   QStringLiteral("dscidade"),    QStringLiteral("dscomplemento"), QStringLiteral("dsregiao"),
                                   QStringLiteral("nmrazao"),     QStringLiteral("nmcontato"),    QStringLiteral("dsnaturalidade"),
                                   QStringLiteral("nmtabelapreco"), QStringLiteral("nmtipo"),      QStringLiteral("nmfuncionario"),
                                   QStringLiteral("nmcargo"),     QStringLiteral("dssetor"),      QStringLiteral("dsemail")};
    const QString fonte = QString::fromUtf8(c.fonte);
    return nomes.contains(fonte.mid(fonte.indexOf(QLatin1Char('.')) + 1).toLower());
}

QString ordemDaColuna(std::span<const ColunaSelecao> colunas, const QString& nome, const QString& tabela)
{
    for (const ColunaSelecao& c : colunas) {
        if (nomeColuna(c).compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        // Outside a derived table only the read name is visible, hence nomeColuna here. A source
        // "P.nmPessoa" with alias "Cliente" and table "X" ends as "zv_ordem(X.Cliente)".
        const QString termo = tabela.isEmpty() ? QString::fromUtf8(c.fonte) : tabela + QLatin1Char('.') + nomeColuna(c);
        // A name folds an empty value to the empty text; any other column places its empty values
        // first, on both engines alike (SQLite and PostgreSQL put NULL at opposite ends).
        return colunaDeNome(c) ? QStringLiteral("zv_ordem(%1)").arg(termo) : termo + QStringLiteral(" NULLS FIRST");
    }
    return {};
}

QString condicaoPessoa(int pessoa)
{
    if (pessoa == 1)
        return QStringLiteral("AND P.Existir = 'F' ");
    if (pessoa == 2)
        return QStringLiteral("AND P.Existir = 'J' ");
    return {};
}

QString condicaoSituacao(int situacao)
{
    if (situacao == 1)
        return QStringLiteral("AND P.dsAtivo = 'S' ");
    if (situacao == 2)
        return QStringLiteral("AND P.dsAtivo = 'N' ");
    return {};
}

QString juncaoDocumento(int pessoa, CampoPessoa campo)
{
    // Both joins use the alias F, so at most one is returned. Being inner joins, they also drop
    // persons who lack that row.
    if (pessoa == 1 || campo == CampoPessoa::Cpf)
        return QStringLiteral("INNER JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa ");
    if (pessoa == 2 || campo == CampoPessoa::Cnpj)
        return QStringLiteral("INNER JOIN P_Juridica F ON F.cdPessoa = P.cdPessoa ");
    return {};
}

QString condicaoCampo(CampoPessoa campo, const QString& telefone, QString& ordem)
{
    // Only three cases write `ordem`, so the caller must set its default order before the call.
    // The code is cast to text for LIKE: the pattern "12%" finds 12, 120 and 1234.
    switch (campo) {
    case CampoPessoa::Codigo:
        ordem = QStringLiteral("P.cdPessoa");
        return QStringLiteral("AND CAST(P.cdPessoa AS VARCHAR(10)) LIKE :texto ");
    case CampoPessoa::Nome:
        return parecido(QStringLiteral("P.nmPessoa"));
    case CampoPessoa::Endereco:
        // The second term puts persons on the same street in name order.
        ordem = QStringLiteral("zv_ordem(E.nmLogradouro), zv_ordem(P.nmPessoa)");
        return parecido(QStringLiteral("E.nmLogradouro"));
    case CampoPessoa::Bairro:
        ordem = QStringLiteral("zv_ordem(E.dsBairro), zv_ordem(P.nmPessoa)");
        return parecido(QStringLiteral("E.dsBairro"));
    case CampoPessoa::Telefone:
        return parecido(telefone + QStringLiteral(".nmTelefone"));
    case CampoPessoa::Cnpj:
        return parecido(QStringLiteral("F.CGC"));
    case CampoPessoa::Cpf:
        return parecido(QStringLiteral("F.dsCpf"));
    }
    return {};
}

} // namespace zv::cadastros
