#include "domain/cartao/DAOCartao.h"

#include "domain/pessoas/DAOPessoa.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Funcoes.h"
#include "platform/db/Transacao.h"

using zv::dominio::TBandeiraCartao;
using zv::dominio::TDadosCartao;
using zv::dominio::TDadosPessoa;
using zv::dominio::TItemCartao;
using zv::dominio::TParcelamentoCartao;
using zv::dominio::TTaxaPrazoCartao;

const QString TDAOCartao::CreditoVencimento = QStringLiteral("Crédito Vencimento");
const QString TDAOCartao::Debito = QStringLiteral("Débito");
const QString TDAOCartao::ParcLoja = QStringLiteral("Parc. Loja");
const QString TDAOCartao::ParcAdm = QStringLiteral("Parc. ADM");

namespace {

// A rate column (DOUBLE in Cartao, NUMERIC in the per-instalment tables) as a percentage with four
// decimals; null reads 0.
zv::Currency taxaDaColuna(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::Double)
        return zv::Currency::paraQuatroCasas(v.toDouble());
    return zv::Currency::deVariant(v);
}

QString tabelaParcelamento(TParcelamentoCartao tabela)
{
    return tabela == TParcelamentoCartao::Administradora ? QStringLiteral("tb_TaxaCartaoParceladoADM")
                                                         : QStringLiteral("tb_TaxaCartaoParcelado");
}

QList<TItemCartao> itensCartao(const QSqlDatabase& db, const QString& sql)
{
    zv::db::Consulta q(db, sql);
    q.executa();
    QList<TItemCartao> itens;
    while (q.proxima())
        itens.append({q.valor(0).toInt(), q.valor(1).toString()});
    return itens;
}

// The Cartao columns every write binds, by parameter name.
void bindColunasCartao(zv::db::Consulta& q, const TDadosCartao& c)
{
    q.param(QStringLiteral("TAXA"), c.nrTaxa.paraDouble());
    q.param(QStringLiteral("TAXA11"), c.nrTaxa11.paraDouble());
    q.param(QStringLiteral("TAXA12"), c.nrTaxa12.paraDouble());
    q.param(QStringLiteral("TAXA13"), c.nrTaxa13.paraDouble());
    q.param(QStringLiteral("TAXA20"), c.nrTaxa20.paraDouble());
    q.param(QStringLiteral("TAXA21"), c.nrTaxa21.paraDouble());
    q.param(QStringLiteral("TAXA22"), c.nrTaxa22.paraDouble());
    q.param(QStringLiteral("TAXA23"), c.nrTaxa23.paraDouble());
    q.param(QStringLiteral("TAXA24"), c.nrTaxa24.paraDouble());
    q.param(QStringLiteral("TAXA25"), c.nrTaxa25.paraDouble());
    q.param(QStringLiteral("TAXA40"), c.nrTaxa40.paraDouble());
    q.param(QStringLiteral("TAXA41"), c.nrTaxa41.paraDouble());
    q.param(QStringLiteral("PRAZO"), c.nrPrazo);
    q.param(QStringLiteral("PRAZODEBITO"), c.nrPrazoDebito);
    q.param(QStringLiteral("VENCIMENTO"), c.dsVencimento.trimmed().left(2));
    q.param(QStringLiteral("MAQUINA"), c.dsMaquina.left(10));
    q.param(QStringLiteral("REDE"), c.cdRede);
    q.param(QStringLiteral("STATUS"), c.dsStatus.left(1));
    q.param(QStringLiteral("ADM"), c.idAdm > 0 ? QVariant(c.idAdm) : QVariant(QMetaType(QMetaType::Int)));
}

} // namespace

std::optional<TDadosCartao> TDAOCartao::carrega(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.nmPessoa, P.dsAtivo, P.dtCadastro, C.nrTaxa, C.nrTaxa11, C.nrTaxa12, C.nrTaxa13, C.nrTaxa20, "
        "C.nrTaxa21, C.nrTaxa22, C.nrTaxa23, C.nrTaxa24, C.nrTaxa25, C.nrTaxa40, C.nrTaxa41, C.nrPrazo, "
        "C.nrPrazoDebito, C.dsVencimento, C.dsMaquina, C.cdRede, C.dsStatus, C.idAdm "
        "FROM Cartao C LEFT JOIN Pessoa P ON P.cdPessoa = C.cdPessoa WHERE C.cdPessoa = :CODIGO"));
    q.executa({{"CODIGO", cdPessoa}});
    if (!q.proxima())
        return std::nullopt;
    TDadosCartao c;
    c.cdPessoa = cdPessoa;
    c.nmPessoa = q.valor(QStringLiteral("nmPessoa")).toString();
    c.ativo = q.valor(QStringLiteral("dsAtivo")).toString() != QLatin1String("N");
    c.dtCadastro = zv::db::momentoDe(q.valor(QStringLiteral("dtCadastro"))).date();
    c.nrTaxa = taxaDaColuna(q.valor(QStringLiteral("nrTaxa")));
    c.nrTaxa11 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa11")));
    c.nrTaxa12 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa12")));
    c.nrTaxa13 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa13")));
    c.nrTaxa20 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa20")));
    c.nrTaxa21 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa21")));
    c.nrTaxa22 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa22")));
    c.nrTaxa23 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa23")));
    c.nrTaxa24 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa24")));
    c.nrTaxa25 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa25")));
    c.nrTaxa40 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa40")));
    c.nrTaxa41 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa41")));
    c.nrPrazo = q.valor(QStringLiteral("nrPrazo")).toInt();
    c.nrPrazoDebito = q.valor(QStringLiteral("nrPrazoDebito")).toInt();
    c.dsVencimento = q.valor(QStringLiteral("dsVencimento")).toString().trimmed();
    c.dsMaquina = q.valor(QStringLiteral("dsMaquina")).toString();
    c.cdRede = q.valor(QStringLiteral("cdRede")).toInt();
    c.dsStatus = q.valor(QStringLiteral("dsStatus")).toString();
    c.idAdm = q.valor(QStringLiteral("idAdm")).toInt();
    return c;
}

QList<TItemCartao> TDAOCartao::bandeiras(const QSqlDatabase& db)
{
    return itensCartao(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN Cartao C ON "
                                          "C.cdPessoa = P.cdPessoa ORDER BY P.nmPessoa, P.cdPessoa"));
}

QList<TItemCartao> TDAOCartao::bandeirasAtivas(const QSqlDatabase& db)
{
    return itensCartao(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN Cartao C ON "
                                          "C.cdPessoa = P.cdPessoa WHERE P.dsAtivo = 'S' ORDER BY P.nmPessoa, P.cdPessoa"));
}

QList<TBandeiraCartao> TDAOCartao::bandeirasDaAdministradora(const QSqlDatabase& db, int idAdm)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT UPPER(P.nmPessoa), P.cdPessoa, A.nmPessoa FROM Pessoa P INNER JOIN Cartao C ON P.cdPessoa = C.cdPessoa "
        "INNER JOIN admCartao ADM ON ADM.cdPessoa = C.idAdm INNER JOIN Pessoa A ON A.cdPessoa = ADM.cdPessoa "
        "WHERE (P.dsAtivo = 'S' OR P.cdPessoa < 10) AND A.cdPessoa = :ADM ORDER BY P.nmPessoa, P.cdPessoa"));
    q.executa({{"ADM", idAdm}});
    QList<TBandeiraCartao> lista;
    while (q.proxima())
        lista.append({q.valor(1).toInt(), q.valor(0).toString(), q.valor(2).toString()});
    return lista;
}

QStringList TDAOCartao::nomesNoRegistro(const QString& nomeRede)
{
    struct Apelido {
        QStringList recebidos;
        QStringList registro;
    };
    // The names card clients report and the registry names they stand for.
    static const QList<Apelido> apelidos{
        {{"CIELO", "VISANET", "VISA"}, {"CIELO", "VISANET"}},
        {{"HCARD", "HIPER", "HIPERCARD"}, {"HIPERCARD"}},
        {{"REDE", "REDECARD", "MASTERCARD", "USEREDE"}, {"REDECARD", "REDE"}},
        {{"BANESE", "BANESECARD", "BCARD"}, {"BANESECARD", "BANESE"}},
        {{"AMERICANEXPRESS", "AMEX"}, {"AmericanExpress"}},
        {{"DINERSCLUB", "DINERS"}, {"DINERSCLUB"}},
        {{"SODEXO", "SODEXOALI", "SODEXO ALI"}, {"SODEXO"}},
    };
    const QString nome = nomeRede.trimmed();
    const QString chave = nome.toUpper();
    for (const Apelido& a : apelidos)
        if (a.recebidos.contains(chave))
            return a.registro;
    return nome.isEmpty() ? QStringList() : QStringList{nome};
}

std::optional<int> TDAOCartao::codigoPorNomes(const QSqlDatabase& db, const QStringList& nomes)
{
    // Folded in C++ and bound one by one; the first name of the list that a brand bears wins.
    QStringList dobrados;
    for (const QString& nome : nomes)
        if (!nome.trimmed().isEmpty())
            dobrados << zv::db::dobra(nome.trimmed());
    if (dobrados.isEmpty())
        return std::nullopt;
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN Cartao C ON "
                                          "C.cdPessoa = P.cdPessoa WHERE zv_fold(P.nmPessoa) ")
                               + zv::db::marcasIn(QStringLiteral("n"), dobrados.size())
                               + QStringLiteral(" ORDER BY P.cdPessoa"));
    q.paramLista(QStringLiteral("n"), dobrados);
    q.executa();
    std::optional<int> escolhido;
    qsizetype posicaoEscolhida = dobrados.size();
    while (q.proxima()) {
        const qsizetype posicao = dobrados.indexOf(zv::db::dobra(q.valor(1).toString().trimmed()));
        if (posicao >= 0 && posicao < posicaoEscolhida) {
            escolhido = q.valor(0).toInt();
            posicaoEscolhida = posicao;
        }
    }
    return escolhido;
}

std::optional<int> TDAOCartao::codigoPorNomeRede(const QSqlDatabase& db, const QString& nomeRede)
{
    return codigoPorNomes(db, nomesNoRegistro(nomeRede));
}

std::optional<zv::Currency> TDAOCartao::taxaPorParcela(const QSqlDatabase& db, int cdCartao, TParcelamentoCartao tabela,
                                                       int parcela)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT COALESCE(taxa, 0) AS taxa FROM ") + tabelaParcelamento(tabela)
                               + QStringLiteral(" WHERE cdCartao = :CARTAO AND parcela = :PARCELA"));
    q.executa({{"CARTAO", cdCartao}, {"PARCELA", parcela}});
    if (!q.proxima())
        return std::nullopt;
    return taxaDaColuna(q.valor(0));
}

QList<zv::Currency> TDAOCartao::taxasPorParcela(const QSqlDatabase& db, int cdCartao, TParcelamentoCartao tabela)
{
    QList<zv::Currency> taxas(24);
    zv::db::Consulta q(db, QStringLiteral("SELECT parcela, taxa FROM ") + tabelaParcelamento(tabela)
                               + QStringLiteral(" WHERE cdCartao = :CODIGO ORDER BY parcela"));
    q.executa({{"CODIGO", cdCartao}});
    while (q.proxima()) {
        const int parcela = q.valor(0).toInt();
        if (parcela >= 1 && parcela <= 24)
            taxas[parcela - 1] = taxaDaColuna(q.valor(1));
    }
    return taxas;
}

zv::Currency TDAOCartao::taxaAdministracao(const QSqlDatabase& db, int cdCartao, const QString& tipoPagamento,
                                           int qtdParcelas)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrTaxa, nrTaxa11, nrTaxa12, nrTaxa20 FROM Cartao WHERE cdPessoa = :CODIGO"));
    q.executa({{"CODIGO", cdCartao}});
    if (!q.proxima())
        return zv::Currency::deInteiro(2);
    const QString tipo = tipoPagamento.trimmed().toUpper();
    if (tipo == Debito.toUpper())
        return taxaDaColuna(q.valor(3));
    const auto porParcela = [&](TParcelamentoCartao tabela, const QVariant& padrao) {
        const std::optional<zv::Currency> t = taxaPorParcela(db, cdCartao, tabela, qtdParcelas);
        return t && *t > zv::Currency() ? *t : taxaDaColuna(padrao);
    };
    if (tipo == ParcLoja.toUpper())
        return porParcela(TParcelamentoCartao::Loja, q.valor(1));
    if (tipo == ParcAdm.toUpper())
        return porParcela(TParcelamentoCartao::Administradora, q.valor(2));
    return taxaDaColuna(q.valor(0));
}

int TDAOCartao::prazoRecebimento(const QSqlDatabase& db, int cdCartao, int tipoTransacao)
{
    const bool debito = tipoTransacao == 20;
    const QVariant v = zv::db::escalar(db, debito ? QStringLiteral("SELECT nrPrazoDebito FROM Cartao WHERE cdPessoa = :CODIGO")
                                                  : QStringLiteral("SELECT nrPrazo FROM Cartao WHERE cdPessoa = :CODIGO"),
                                       {{"CODIGO", cdCartao}});
    const int dias = v.isNull() ? 0 : v.toInt();
    return dias > 0 ? dias : (debito ? 1 : 31);
}

TTaxaPrazoCartao TDAOCartao::taxaPrazo(const QSqlDatabase& db, int cdCartao, const QString& tipoPagamento, int qtdParcelas,
                                       int tipoTransacao)
{
    return {taxaAdministracao(db, cdCartao, tipoPagamento, qtdParcelas), prazoRecebimento(db, cdCartao, tipoTransacao)};
}

QString TDAOCartao::cnpjCartao(const QSqlDatabase& db, int cdCartao)
{
    return zv::db::escalar(db, QStringLiteral("SELECT P.CGC FROM Cartao C INNER JOIN P_Juridica P ON C.cdPessoa = P.cdPessoa "
                                              "WHERE C.cdPessoa = :CODIGO"),
                           {{"CODIGO", cdCartao}})
        .toString()
        .trimmed();
}

bool TDAOCartao::isTEF(const QSqlDatabase& db, int cdCartao)
{
    return zv::db::escalar(db, QStringLiteral("SELECT cdRede FROM Cartao WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdCartao}})
               .toInt()
           != 0;
}

bool TDAOCartao::temLancamentos(const QSqlDatabase& db, int cdCartao)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT cdConvenio FROM Lancto WHERE cdConvenio = :CARTAO LIMIT 1"),
                            {{"CARTAO", cdCartao}})
                .isNull();
}

bool TDAOCartao::administradoraEmUso(const QSqlDatabase& db, int idAdm)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT cdPessoa FROM Cartao WHERE idAdm = :ADM LIMIT 1"), {{"ADM", idAdm}})
                .isNull();
}

int TDAOCartao::insere(const QSqlDatabase& db, const TDadosCartao& cartao)
{
    zv::db::Transacao t(db);
    const int codigo = TDAOPessoa::novoCodigo(db);
    TDadosPessoa pessoa;
    pessoa.nmPessoa = cartao.nmPessoa.trimmed();
    pessoa.Existir = QStringLiteral("J");
    pessoa.dtCadastro = cartao.dtCadastro;
    pessoa.ativo = cartao.ativo;
    TDAOPessoa::inserePessoa(db, codigo, QStringLiteral("T"), pessoa);
    zv::db::Consulta q(db, QStringLiteral(
        "INSERT INTO Cartao (cdPessoa, nrTaxa, dsMaquina, cdRede, dsStatus, dsVencimento, nrPrazo, nrTaxa11, nrTaxa12, "
        "nrTaxa13, nrTaxa20, nrTaxa21, nrTaxa22, nrTaxa23, nrTaxa24, nrTaxa25, nrTaxa40, nrTaxa41, nrPrazoDebito, idAdm) "
        "VALUES (:CODIGO, :TAXA, :MAQUINA, :REDE, :STATUS, :VENCIMENTO, :PRAZO, :TAXA11, :TAXA12, :TAXA13, :TAXA20, "
        ":TAXA21, :TAXA22, :TAXA23, :TAXA24, :TAXA25, :TAXA40, :TAXA41, :PRAZODEBITO, :ADM)"));
    TDadosCartao novo = cartao;
    novo.dsStatus = QStringLiteral("S");
    bindColunasCartao(q, novo);
    q.param(QStringLiteral("CODIGO"), codigo);
    q.executa();
    t.confirma();
    return codigo;
}

void TDAOCartao::altera(const QSqlDatabase& db, const TDadosCartao& cartao)
{
    zv::db::Transacao t(db);
    zv::db::Consulta q(db, QStringLiteral(
        "UPDATE Cartao SET nrTaxa = :TAXA, dsMaquina = :MAQUINA, cdRede = :REDE, dsStatus = :STATUS, "
        "dsVencimento = :VENCIMENTO, nrPrazo = :PRAZO, nrTaxa11 = :TAXA11, nrTaxa12 = :TAXA12, nrTaxa13 = :TAXA13, "
        "nrTaxa20 = :TAXA20, nrTaxa21 = :TAXA21, nrTaxa22 = :TAXA22, nrTaxa23 = :TAXA23, nrTaxa24 = :TAXA24, "
        "nrTaxa25 = :TAXA25, nrTaxa40 = :TAXA40, nrTaxa41 = :TAXA41, nrPrazoDebito = :PRAZODEBITO, idAdm = :ADM "
        "WHERE cdPessoa = :CODIGO"));
    bindColunasCartao(q, cartao);
    q.param(QStringLiteral("CODIGO"), cartao.cdPessoa);
    q.executa();
    if (q.linhasAfetadas() == 0)
        throw zv::Erro(QStringLiteral("Cartão de crédito não encontrado: %1").arg(cartao.cdPessoa));
    TDAOPessoa::grava(db, TDAOPessoa::Escrita::PessoaCartao,
                      {{QStringLiteral("NMPESSOA"), cartao.nmPessoa.trimmed().left(40)},
                       {QStringLiteral("DSATIVO"), cartao.ativo ? QStringLiteral("S") : QStringLiteral("N")},
                       {QStringLiteral("CDPESSOA"), cartao.cdPessoa}});
    t.confirma();
}

void TDAOCartao::exclui(const QSqlDatabase& db, int cdCartao)
{
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("DELETE FROM Cartao WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdCartao}});
    zv::db::executa(db, QStringLiteral("DELETE FROM tb_TaxaCartaoParcelado WHERE cdCartao = :CODIGO"), {{"CODIGO", cdCartao}});
    zv::db::executa(db, QStringLiteral("DELETE FROM tb_TaxaCartaoParceladoADM WHERE cdCartao = :CODIGO"), {{"CODIGO", cdCartao}});
    TDAOPessoa::apagaDependentes(db, cdCartao);
    TDAOPessoa::apagaPessoa(db, cdCartao);
    t.confirma();
}

void TDAOCartao::gravaTaxasPorParcela(const QSqlDatabase& db, int cdCartao, TParcelamentoCartao tabela,
                                      const QList<zv::Currency>& taxas)
{
    const QString nome = tabelaParcelamento(tabela);
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("DELETE FROM ") + nome + QStringLiteral(" WHERE cdCartao = :CODIGO"), {{"CODIGO", cdCartao}});
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO ") + nome
                               + QStringLiteral(" (cdCartao, parcela, taxa) VALUES (:CODIGO, :PARCELA, :TAXA)"));
    for (qsizetype i = 0; i < taxas.size(); ++i) {
        const zv::Currency taxa = taxas.at(i) > zv::Currency() ? taxas.at(i) : zv::Currency();
        q.executa({{"CODIGO", cdCartao}, {"PARCELA", int(i + 1)}, {"TAXA", taxa.paraVariant()}});
    }
    t.confirma();
}
