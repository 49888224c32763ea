#include "admin/configuracao/GravacaoConfiguracao.h"

#include "admin/configuracao/ModeloConfiguracao.h"
#include "admin/configuracao/RegimeTributario.h"
#include "domain/classificacao/DAOCodigoST.h"
#include "domain/produtos/DAOProduto.h"
#include "frame/data/Contadores.h"
#include "frame/data/LogEventos.h"
#include "frame/session/ColunasConfiguracao.h"
#include "frame/session/Configuracao.h"
#include "frame/session/SegredosConfiguracao.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Transacao.h"

#include <QSqlRecord>

namespace cfg = zv::configuracao;

namespace zv::admin::configuracao {

namespace {

// The counter keeps the last number used; the typed number is the next document's.
qlonglong ultimoUsado(const QString& proximo)
{
    bool ok = false;
    const qlonglong n = proximo.toLongLong(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("'%1' não é um número inteiro válido.").arg(proximo));
    return n - 1;
}

void gravaContadores(const QSqlDatabase& db, const DadosConfiguracao& d)
{
    if (d.proximaNota)
        zv::contadores::defineUltimos(db, {{QStringLiteral("nrNota"), ultimoUsado(*d.proximaNota)}});
    if (d.proximaNFCe && !d.serieNFCe.isEmpty())
        zv::contadores::defineUltimoNFC(db, d.serieNFCe, ultimoUsado(*d.proximaNFCe));
    if (d.proximaServico) {
        const qlonglong n = ultimoUsado(*d.proximaServico);
        zv::contadores::defineUltimos(db, {{QStringLiteral("nrNotaServico"), n}, {QStringLiteral("nrLote"), n}});
    }
    if (d.proximaS1)
        zv::contadores::defineUltimos(db, {{QStringLiteral("nrNotaGrande"), ultimoUsado(*d.proximaS1)}});
    if (d.proximaSD1)
        zv::contadores::defineUltimos(db, {{QStringLiteral("nrNotaD1"), ultimoUsado(*d.proximaSD1)}});
}

// A column's name as the schema declares it (PostgreSQL answers names in lower case), so the audit
// document reads the same on both engines.
QString nomeDeclarado(const QString& coluna)
{
    if (const cfg::Coluna* c = cfg::coluna(coluna))
        return c->nome;
    static const QStringList outras = {QStringLiteral("cdConfiguracao"), QStringLiteral("dsMunicipio"),
                                       QStringLiteral("tipoCampoDanf"), QStringLiteral("dssenha1"),
                                       QStringLiteral("AltCliente"), QStringLiteral("dsUrlCEP"),
                                       QStringLiteral("dsFTPImagens"), QStringLiteral("dsUsuarioFTPImagens"),
                                       QStringLiteral("dsSenhaFTPImagens"), QStringLiteral("dsUrlImagens")};
    for (const QString& nome : outras)
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return nome;
    return coluna;
}

bool ehSegredo(const QString& coluna)
{
    const cfg::Coluna* c = cfg::coluna(coluna);
    return (c && c->segredo) || zv::segredos::ehSegredo(coluna) || coluna.contains(QLatin1String("senha"), Qt::CaseInsensitive);
}

// Entry codes (from 50) of a CST table.
QStringList cstsEntrada(const QSqlDatabase& db, const QString& sql)
{
    QStringList r;
    zv::db::Consulta q(db, sql);
    q.executa();
    while (q.proxima()) {
        const QString codigo = q.valor(0).toString().left(2);
        bool ok = false;
        if (codigo.toInt(&ok) > 49 && ok)
            r << codigo;
    }
    return r;
}

ItensLista itens(zv::db::Consulta& q)
{
    ItensLista r;
    while (q.proxima())
        r << qMakePair(q.valor(0).toString(), q.valor(1));
    return r;
}

} // namespace

DadosConfiguracao dadosDaTela(const EstadoCampos& e)
{
    DadosConfiguracao d;
    const auto valor = [&e](const char* coluna) { return valorDaColuna(*cfg::coluna(QLatin1String(coluna)), e); };
    for (const cfg::Coluna& c : cfg::colunas()) {
        if (c.nome == QLatin1String("nrAmbienteNDG") || c.nome == QLatin1String("nrSenhaNDG"))
            continue;
        if (const std::optional<QVariant> v = valorDaColuna(c, e))
            d.colunas << qMakePair(c.nome, *v);
    }
    d.aliquotaCredito = valor("BsCalcICMSSubst").value_or(QVariant());
    d.ambienteNDG = valor("nrAmbienteNDG").value_or(QVariant());
    d.senhaNDG = valor("nrSenhaNDG");
    d.inscricaoNDG = e.texto(QStringLiteral("EdtIENDG")).left(18);
    d.outrosImpostos = valor("NrOutrosImpostos").value_or(QVariant());
    d.custoFixo = valor("NrCustoFixo").value_or(QVariant());
    d.cnpj = SoDigitos(e.texto(QStringLiteral("EdtCgc"))).left(20);
    d.inscricao = SoDigitos(e.texto(QStringLiteral("EdtIENDG"))).left(18);

    const auto numero = [&e](const char* caixa, const char* edit) -> std::optional<QString> {
        if (!e.marcada(QLatin1String(caixa)))
            return std::nullopt;
        return e.texto(QLatin1String(edit)).trimmed();
    };
    d.proximaNota = numero("CkbNumeroNota", "EdtNumNota");
    d.proximaNFCe = numero("ckbNumeroNotaConsumidor", "edtNumNotaConsumidor");
    d.serieNFCe = e.texto(QStringLiteral("CbxSerie")).trimmed();
    d.proximaServico = numero("CkbNumeroNotaServico", "EdtNumNotaServico");
    d.proximaS1 = numero("CkbNumeroNota_S1", "EdtNumNota_S1");
    d.proximaSD1 = numero("CkbNumeroNota_SD1", "EdtNumNota_SD1");

    for (const CampoContabilista& k : camposContabilista())
        d.contabilista << qMakePair(k.coluna, QVariant(e.texto(k.controle)));
    d.contabilista << qMakePair(QStringLiteral("COD_MUN"), QVariant(e.texto(QStringLiteral("EdtCodMun_Cont")).left(7)))
                   << qMakePair(QStringLiteral("DSCIDADE"), QVariant(e.texto(QStringLiteral("CbxCidade_Cont"))))
                   << qMakePair(QStringLiteral("DSUF"), QVariant(e.texto(QStringLiteral("CbxUF_Cont")).left(2)));
    return d;
}

QStringList gravaConfiguracao(const QSqlDatabase& db, const DadosConfiguracao& d)
{
    QStringList mensagens;
    zv::db::Transacao transacao(db);
    if (d.zeraConsumo) {
        zv::admin::regime::zeraEstoqueConsumo(db);
        mensagens << QStringLiteral("Cadastro de produtos de consumo atualizado com sucesso.");
    }
    if (d.regimeAntigo != d.regimeNovo)
        mensagens << zv::admin::regime::aplicaTroca(db, d.regimeAntigo, d.regimeNovo, d.cdUsuario);

    gravaContadores(db, d);
    // The accountant: one row, inserted the first time.
    zv::contadores::gravaContabilista(db, d.contabilista);
    // The configuration row: every column the screen edits (column names are fixed in code).
    TDAOCodigoST::defineAliquotaCreditoSimples(db, d.aliquotaCredito);
    cfg::gravaColunas(db, d.colunas);

    // Only the hospital-supplies line of business may edit stock in the product registry.
    if (zv::admin::regime::PegaRamoAtividade(db) != QLatin1String("H"))
        zv::admin::regime::BloqueiaAlteracaoEstoque(db);

    // State portal; no password keeps the stored one.
    cfg::gravaColunas(db, {{QStringLiteral("nrAmbienteNDG"), d.ambienteNDG}, {QStringLiteral("dsInscricao"), d.inscricaoNDG}});
    if (d.senhaNDG)
        cfg::gravaColuna(db, QStringLiteral("nrSenhaNDG"), *d.senhaNDG);
    // Passwords still kept in an older form (scrambled, shifted, as typed) are encrypted now.
    zv::segredos::recifraConfiguracao(db);

    // The two cost percentages go to every product that differs.
    {
        zv::db::Transacao produtos(db);
        TDAOProduto::AplicaPercentuaisCusto(produtos, d.outrosImpostos, d.custoFixo);
        produtos.confirma();
    }

    // Fiscal-printer reductions carry the company's CNPJ and registration.
    zv::db::executa(db, QStringLiteral("UPDATE reducaoz_R1 SET dsCnpjUsuario = :cnpj, dsIeUsuario = :ie"),
                    {{"cnpj", d.cnpj}, {"ie", d.inscricao}});

    // Audit: the table as it now stands, without secrets.
    LogEventos::registra(QStringLiteral("Alteração nas configurações do sistema"), QString(), QString(), zv::Currency(), d.codigoUsuario,
                         QStringLiteral("14"), xmlAuditoria(db), db);
    transacao.confirma();
    return mensagens;
}

QString xmlAuditoria(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 FROM Configuracao ORDER BY cdConfiguracao").arg(zv::db::colunasDe(QStringLiteral("Configuracao"))));
    q.executa();
    QString xml = QStringLiteral("<Root>");
    while (q.proxima()) {
        const QSqlRecord r = q.registro();
        xml += QStringLiteral("<row>");
        for (int i = 0; i < r.count(); ++i) {
            if (r.isNull(i))
                continue;
            const QString nome = nomeDeclarado(r.fieldName(i));
            if (nome.compare(QLatin1String("LogoMarca"), Qt::CaseInsensitive) == 0)
                continue;
            const QString valor = ehSegredo(nome) ? QStringLiteral("****") : r.value(i).toString();
            xml += QLatin1Char('<') + nome + QLatin1Char('>') + valor.toHtmlEscaped() + QStringLiteral("</") + nome + QLatin1Char('>');
        }
        xml += QStringLiteral("</row>");
    }
    xml += QStringLiteral("</Root>");
    return xml;
}

QStringList estados(const QSqlDatabase& db)
{
    QStringList r;
    zv::db::Consulta q(db, QStringLiteral("SELECT dsUf FROM Estado ORDER BY dsUf"));
    q.executa();
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

ItensLista cidades(const QSqlDatabase& db, const QString& uf)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsMunicipio, cdMunicipio FROM Municipio WHERE dsUF = :UF ORDER BY dsMunicipio"));
    q.executa({{"UF", uf}});
    return itens(q);
}

QString codigoMunicipio(const QSqlDatabase& db, const QString& uf, const QString& cidade)
{
    return zv::db::escalar(db,
                           QStringLiteral("SELECT cdMunicipio FROM Municipio WHERE dsUF = :uf AND dsMunicipio = :cidade "
                                          "ORDER BY cdMunicipio LIMIT 1"),
                           {{"uf", uf}, {"cidade", cidade}})
        .toString();
}

ItensLista cnaes(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsCNAE, cdCNAE FROM CNAE ORDER BY dsCNAE"));
    q.executa();
    ItensLista r;
    while (q.proxima())
        r << qMakePair(q.valor(0).toString(), QVariant(q.valor(1).toString()));
    return r;
}

QStringList cstsEntradaPis(const QSqlDatabase& db) { return cstsEntrada(db, QStringLiteral("SELECT dsPis FROM TB_PIS ORDER BY cdPis")); }

QStringList cstsEntradaCofins(const QSqlDatabase& db)
{
    return cstsEntrada(db, QStringLiteral("SELECT dsCofins FROM TB_COFINS ORDER BY cdCofins"));
}

QSqlRecord leContabilista(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 FROM Contabilista ORDER BY CDCODIGO LIMIT 1").arg(zv::db::colunasDe(QStringLiteral("Contabilista"))));
    q.executa();
    return q.proxima() ? q.registro() : QSqlRecord();
}

} // namespace zv::admin::configuracao
