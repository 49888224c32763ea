/*
 * Builds the statements behind the customers-by-route screen and formats the phones its report
 * prints. The list functions feed one another: a state narrows the cities, and the chosen city
 * codes narrow the districts. The same choices, gathered in FiltroClientesRota, then shape the
 * report's statement. Nothing is run here: the caller gets a ConsultaPreparada with its text and
 * bound values and executes it.
 */
#include "reports/sales/acompanhamento/ClientesRota.h"

#include "frame/util/FuncoesTexto.h"
#include "platform/report/Mascara.h"
#include "platform/db/FiltroTexto.h"

namespace zv::relvendas {

ConsultaPreparada consultaUFs()
{
    return ConsultaPreparada(QStringLiteral("SELECT dsUF AS UF FROM Estado ORDER BY 1"));
}

ConsultaPreparada consultaCidades(const QString& uf)
{
    // The state chosen, as registered or typed in another case.
    const auto estado = zv::db::filtroTexto(QStringLiteral("dsUF"), QStringLiteral("UF"), uf, zv::db::Busca::ComecaCom);
    // Only the condition's text goes into the statement through %1; the typed state stays out of
    // it and is bound below, under the parameter name filtroTexto returned with that text.
    ConsultaPreparada c(QStringLiteral("SELECT dsMunicipio, cdMunicipio FROM Municipio WHERE %1 ORDER BY zv_ordem(dsMunicipio), cdMunicipio")
                            .arg(estado.sql));
    c.param(estado.parametro, estado.valor);
    return c;
}

ConsultaPreparada consultaBairros(const QStringList& cidades)
{
    ConsultaPreparada c(QStringLiteral("SELECT dsBairro FROM Endereco"));
    // An empty IN () is not valid SQL, so no city chosen becomes a condition that is false for any
    // row. The statement can still be run and yields an empty list.
    if (cidades.isEmpty())
        return c << QStringLiteral("WHERE 1 = 0");
    QList<QVariant> valores;
    for (const QString& cd : cidades)
        valores << cd;
    const QString lista = c.lista(QStringLiteral("cid"), valores);
    return c << QStringLiteral("WHERE cdMunicipio IN (") + lista + QStringLiteral(") GROUP BY dsBairro ORDER BY zv_ordem(dsBairro)");
}

// Starts from a fixed join and appends one condition for each filter that is set, binding its
// value next to the text that names it. The base text ends in WHERE 1 = 1, so any condition can
// begin with AND whichever others are absent.
ConsultaPreparada consultaClientesRota(const FiltroClientesRota& f)
{
    ConsultaPreparada c;
    // The grouping folds a person's phones into one row per address. With a single phone MIN and
    // MAX return the same one, so both columns repeat it; with three the middle one is not shown;
    // with none both are null, since Telefone is a left join.
    c << QStringLiteral("SELECT PE.cdPessoa AS codCliente, PE.nmPessoa AS nomeCliente, CLI.cdRegiao AS codRegiao, RE.dsRegiao AS regiao,")
      << QStringLiteral(" EN.nmLogradouro AS rua, EN.nrNumero AS numero, TRIM(EN.dsBairro) AS bairro, EN.cdMunicipio AS codCidade,")
      << QStringLiteral(" MUN.dsMunicipio AS cidade, MIN(TELEFONE.nmTelefone) AS telefone_1, MAX(TELEFONE.nmTelefone) AS telefone_2")
      << QStringLiteral(" FROM Pessoa PE JOIN Cliente CLI ON CLI.cdPessoa = PE.cdPessoa")
      << QStringLiteral(" LEFT JOIN Pessoa VENDEDOR ON CLI.cdPessoa_1 = VENDEDOR.cdPessoa")
      << QStringLiteral(" JOIN Regiao RE ON RE.cdRegiao = CLI.cdRegiao")
      << QStringLiteral(" JOIN Endereco EN ON EN.cdPessoa = PE.cdPessoa")
      << QStringLiteral(" LEFT JOIN Telefone TELEFONE ON TELEFONE.cdPessoa = PE.cdPessoa")
      << QStringLiteral(" LEFT JOIN Municipio MUN ON MUN.cdMunicipio = EN.cdMunicipio")
      << QStringLiteral("WHERE 1 = 1");
    if (f.situacao == 1)
        c << QStringLiteral("AND PE.dsAtivo = 'S'");
    else if (f.situacao == 2)
        c << QStringLiteral("AND PE.dsAtivo = 'N'");
    if (f.pessoa == 1)
        c << QStringLiteral("AND PE.Existir = 'F'");
    else if (f.pessoa == 2)
        c << QStringLiteral("AND PE.Existir = 'J'");
    if (f.tipoCliente) {
        c << QStringLiteral("AND CLI.cdCodigo = :TIPOCLIENTE");
        c.param(QStringLiteral("TIPOCLIENTE"), *f.tipoCliente);
    }
    if (!f.uf.isEmpty()) {
        c << QStringLiteral("AND EN.dsUF = :UF");
        c.param(QStringLiteral("UF"), f.uf);
    }
    if (f.rota) {
        c << QStringLiteral("AND CLI.cdRegiao = :CODREGIAO");
        c.param(QStringLiteral("CODREGIAO"), *f.rota);
    }
    // The empty list means "nothing" only when todasCidades is false. With todasCidades true the
    // list is ignored, even if it holds codes.
    if (!f.todasCidades) {
        if (f.cidades.isEmpty()) {
            c << QStringLiteral("AND 1 = 0");
        } else {
            QList<QVariant> valores;
            for (const QString& cd : f.cidades)
                valores << cd;
            const QString lista = c.lista(QStringLiteral("cid"), valores);
            c << QStringLiteral("AND EN.cdMunicipio IN (") + lista + QStringLiteral(")");
        }
    }
    // Compares with the district as stored, untrimmed, which is the form consultaBairros returns.
    // The trimmed "bairro" column of this report is not a fit value here when the stored text has
    // blanks around it.
    if (!f.bairro.isEmpty()) {
        c << QStringLiteral("AND EN.dsBairro = :BAIRRO");
        c.param(QStringLiteral("BAIRRO"), f.bairro);
    }
    // VENDEDOR is a left join, so customers without a salesman are listed until this condition is
    // added; their null code then fails it.
    if (f.vendedor) {
        c << QStringLiteral("AND VENDEDOR.cdPessoa = :CODVENDEDOR");
        c.param(QStringLiteral("CODVENDEDOR"), *f.vendedor);
    }
    // dsUF is not selected but has to be grouped, because the ordering below uses it. The final
    // cdPessoa keeps customers of equal name apart and in a steady order.
    c << QStringLiteral("GROUP BY PE.cdPessoa, PE.nmPessoa, CLI.cdRegiao, EN.dsUF, RE.dsRegiao, EN.nmLogradouro, EN.nrNumero, EN.dsBairro,")
      << QStringLiteral(" EN.cdMunicipio, MUN.dsMunicipio")
      << QStringLiteral("ORDER BY zv_ordem(RE.dsRegiao), CLI.cdRegiao NULLS FIRST, EN.dsUF NULLS FIRST, zv_ordem(MUN.dsMunicipio), zv_ordem(EN.dsBairro), zv_ordem(PE.nmPessoa), PE.cdPessoa");
    return c;
}

QString telefoneRota(const QString& telefone)
{
    // Every digit printed, in its place: the area code (with or without its leading 0) in
    // brackets when there is one, the number's last four after a hyphen; a count of digits no
    // number has prints as typed, digits only.
    const QString d = SoDigitosTexto(telefone);
    // Splits before the last four digits whatever the length: "12345678" gives "1234-5678" and
    // "912345678" gives "91234-5678". It counts on more than four digits, which the cases below
    // ensure.
    const auto numero = [](const QString& n) { return n.left(n.size() - 4) + QLatin1Char('-') + n.right(4); };
    const auto comArea = [&](int area) { return QLatin1Char('(') + d.left(area) + QStringLiteral(") ") + numero(d.mid(area)); };
    switch (d.size()) {
    case 8:
    case 9: return numero(d);
    case 10: return comArea(2);
    // Eleven digits can be read in two ways, and the leading 0 decides: "01112345678" gives "(011)
    // 1234-5678", while "11912345678" gives "(11) 91234-5678".
    case 11: return comArea(d.startsWith(QLatin1Char('0')) ? 3 : 2);
    case 12: return d.startsWith(QLatin1Char('0')) ? comArea(3) : d;
    default: return d;
    }
}

} // namespace zv::relvendas
