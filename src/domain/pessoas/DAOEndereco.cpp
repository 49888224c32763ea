#include "pessoas/DAOEndereco.h"

#include "comum/Dominio.h"
#include "db/Consulta.h"
#include "session/Configuracao.h"
#include "util/FuncoesTexto.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// A code column read as text: its number, or `seNao` when it is empty or not a number.
int codigoDe(const QVariant& v, int seNao)
{
    bool ok = false;
    const int n = texto(v).trimmed().toInt(&ok);
    return ok ? n : seNao;
}

} // namespace

TEndereco TDAOEndereco::GetEnderecoPrincipal(int cdPessoa)
{
    TEndereco e;
    // A row without a municipality takes the store's own.
    Consulta q(conexao(),
               QStringLiteral("SELECT E.cdPessoa, E.nmLogradouro, E.dsComplemento, E.dsCep, B.dsBairro, "
                              "E.dsBairro AS bairroEndereco, E.dsCidade, E.dsUf, E.nrNumero, E.cdCidade, E.cdBairro, "
                              "COALESCE(E.cdMunicipio, CAST((%1) AS VARCHAR(10))) AS cdMunicipio "
                              "FROM Endereco E LEFT JOIN Bairro B ON E.cdBairro = B.cdBairro "
                              "WHERE E.cdPessoa = :cdPessoa")
                   .arg(SqlConfiguracao(QStringLiteral("Codigo_Municipio"))));
    q.executa({{"cdPessoa", cdPessoa}});
    if (!q.proxima())
        return e;
    e.setcdPessoa(cdPessoa);
    e.setnmLogradouro(texto(q.valor(QStringLiteral("nmLogradouro"))));
    e.setdsComplemento(texto(q.valor(QStringLiteral("dsComplemento"))));
    e.setdsCep(texto(q.valor(QStringLiteral("dsCep"))));
    e.setdsCidade(texto(q.valor(QStringLiteral("dsCidade"))));
    e.setdsUF(texto(q.valor(QStringLiteral("dsUf"))));
    e.setnrNumero(texto(q.valor(QStringLiteral("nrNumero"))));
    // The district registry's name, else the address's own text.
    QString bairro = texto(q.valor(QStringLiteral("dsBairro")));
    if (bairro.isEmpty())
        bairro = texto(q.valor(QStringLiteral("bairroEndereco")));
    e.setdsBairro(bairro);
    e.setcdMunicipio(codigoDe(q.valor(QStringLiteral("cdMunicipio")), 0));
    e.setcdCidade(codigoDe(q.valor(QStringLiteral("cdCidade")), -1));
    e.setcdBairro(codigoDe(q.valor(QStringLiteral("cdBairro")), -1));
    e.settaxaEntrega(GetTaxaEntrega(e.cdBairro()));
    return e;
}

double TDAOEndereco::GetTaxaEntrega(int cdBairro)
{
    return zv::db::escalar(conexao(), QStringLiteral("SELECT vlTaxa FROM Bairro WHERE cdBairro = :cdBairro"),
                           {{"cdBairro", cdBairro}})
        .toDouble();
}
