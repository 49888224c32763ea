/*
 * Turns the state of the configuration form into values and saves them in one transaction, without
 * overwriting what another station has changed. copiaCarregada keeps two pictures from the load,
 * the fields as shown and the row as stored; on saving, gravaConfiguracao compares the new values
 * with both. It locks the row first, then writes counters, accountant and row, reads the row again
 * for the steps that depend on it, and closes with the audit entry. The functions at the end read
 * the lists the form offers and the accountant's record.
 */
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
#include "platform/text/CpfCnpj.h"

#include <QSqlRecord>

namespace cfg = zv::configuracao;

namespace zv::admin::configuracao {

namespace {

// The counter keeps the last number used; the typed number is the next document's.
qlonglong ultimoUsado(const QString& proximo)
{
    // "1001" typed as the next number stores 1000, and "1" stores 0. Empty or non-numeric text
    // throws, which leaves gravaConfiguracao before its transaction is confirmed.
    bool ok = false;
    const qlonglong n = proximo.toLongLong(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("'%1' não é um número inteiro válido.").arg(proximo));
    return n - 1;
}

// The registries a refusal names.
const QString RegistroConfiguracao = QStringLiteral("a configuração do sistema");
const QString RegistroContabilista = QStringLiteral("o contabilista da configuração");
const QString RegistroNumeracao = QStringLiteral("a numeração das notas fiscais");

// The counters the user unlocked and typed: written over the numbers the screen read, a counter
// another station moved since refused.
void gravaContadores(const QSqlDatabase& db, const zv::contadores::Numeracao& lidos, const DadosConfiguracao& d)
{
    // A counter enters the list only when its number was given; an empty optional leaves that
    // counter alone.
    QList<QPair<QString, qlonglong>> novos;
    if (d.proximaNota)
        novos << qMakePair(QStringLiteral("nrNota"), ultimoUsado(*d.proximaNota));
    if (d.proximaServico) {
        // One typed number moves two counters: "501" puts 500 in both nrNotaServico and nrLote, so
        // the batch number follows the service invoice.
        const qlonglong n = ultimoUsado(*d.proximaServico);
        novos << qMakePair(QStringLiteral("nrNotaServico"), n) << qMakePair(QStringLiteral("nrLote"), n);
    }
    if (d.proximaS1)
        novos << qMakePair(QStringLiteral("nrNotaGrande"), ultimoUsado(*d.proximaS1));
    if (d.proximaSD1)
        novos << qMakePair(QStringLiteral("nrNotaD1"), ultimoUsado(*d.proximaSD1));
    zv::contadores::gravaUltimosAlterados(db, lidos.sequencial, novos, RegistroNumeracao);
    // This counter is kept per series, apart from the sequential ones. Without a series there is
    // nothing to write it to, and the typed number is passed over.
    if (d.proximaNFCe && !d.serieNFCe.isEmpty()) {
        // A series absent from the numbers read is passed as nullopt and not as 0, so "no counter
        // at load time" stays different from a counter standing at 0.
        const auto lido = lidos.nfc.constFind(d.serieNFCe);
        zv::contadores::gravaUltimoNFCAlterado(db, d.serieNFCe, lido == lidos.nfc.cend() ? std::nullopt : std::optional(*lido),
                                               ultimoUsado(*d.proximaNFCe),
                                               QStringLiteral("a numeração das NFC-e da série %1").arg(d.serieNFCe));
    }
}

zv::db::Colunas lidas(const QSqlRecord& r, const zv::db::Colunas& colunas)
{
    // The result has the same keys as `colunas`, whose values are ignored. A column the record
    // lacks becomes a null value instead of a missing key.
    zv::db::Colunas c;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        c.insert(it.key(), r.indexOf(it.key()) < 0 ? QVariant() : r.value(it.key()));
    return c;
}

// A column's name as the schema declares it (PostgreSQL answers names in lower case), so the audit
// document reads the same on both engines.
QString nomeDeclarado(const QString& coluna)
{
    // The configuration's own column list is asked first, then the fixed names below, without
    // regard to case: "dsurlcep" comes back as "dsUrlCEP". A name found in neither is answered as
    // it came.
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
    // Any one of three signs is enough: the flag of the column, the list of secrets, or "senha"
    // anywhere in the name. The last covers columns that neither list mentions, such as dssenha1.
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
        // The code is the first two characters of the description: one starting with "50" is kept,
        // one starting with "49" or "01" is not. Text that is no number converts to 0 and drops
        // out as well.
        const QString codigo = q.valor(0).toString().left(2);
        bool ok = false;
        if (codigo.toInt(&ok) > 49 && ok)
            r << codigo;
    }
    return r;
}

ItensLista itens(zv::db::Consulta& q)
{
    // Expects a query already executed, with the text to show in the first column and its value in
    // the second. The value keeps the type the database gave it.
    ItensLista r;
    while (q.proxima())
        r << qMakePair(q.valor(0).toString(), q.valor(1));
    return r;
}

} // namespace

// Serves the load as well as the save: copiaCarregada passes the fields as first shown, and the
// save passes them as they are now. Since both go through the same trimming and cutting, a
// difference between the two results comes from the fields themselves.
DadosConfiguracao dadosDaTela(const EstadoCampos& e)
{
    DadosConfiguracao d;
    // Dereferences the column looked up, so it may be called only with names that cfg::colunas()
    // declares.
    const auto valor = [&e](const char* coluna) { return valorDaColuna(*cfg::coluna(QLatin1String(coluna)), e); };
    for (const cfg::Coluna& c : cfg::colunas()) {
        // These two have fields of their own in the result and are put back by colunasDaLinha.
        // Listing them here too would give them twice.
        if (c.nome == QLatin1String("nrAmbienteNDG") || c.nome == QLatin1String("nrSenhaNDG"))
            continue;
        // A column without a value is left out altogether, which differs from a null value: what
        // is not in the list is not offered for writing.
        if (const std::optional<QVariant> v = valorDaColuna(c, e))
            d.colunas << qMakePair(c.nome, *v);
    }
    // The environment always carries a value, null if need be. The password stays optional, so
    // that "nothing typed" does not become a null written over the stored one.
    d.ambienteNDG = valor("nrAmbienteNDG").value_or(QVariant());
    d.senhaNDG = valor("nrSenhaNDG");
    d.inscricaoNDG = e.texto(QStringLiteral("EdtIENDG")).left(18);

    // An unticked box gives nullopt and its counter stays untouched. A ticked box with an empty
    // field gives an empty text, which ultimoUsado later refuses with an error.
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
    // These three are not in camposContabilista() and are added by hand. The code is cut to 7
    // characters and the state to 2, on load and on save alike.
    d.contabilista << qMakePair(QStringLiteral("COD_MUN"), QVariant(e.texto(QStringLiteral("EdtCodMun_Cont")).left(7)))
                   << qMakePair(QStringLiteral("DSCIDADE"), QVariant(e.texto(QStringLiteral("CbxCidade_Cont"))))
                   << qMakePair(QStringLiteral("DSUF"), QVariant(e.texto(QStringLiteral("CbxUF_Cont")).left(2)));
    return d;
}

zv::db::Colunas colunasDaLinha(const DadosConfiguracao& d)
{
    zv::db::Colunas c;
    for (const auto& [coluna, valor] : d.colunas)
        c.insert(coluna, valor);
    // The environment is always present in the row, the password only when there is one. The
    // registration from the second box is not merged here: gravaConfiguracao decides which of the
    // two boxes counts.
    c.insert(QStringLiteral("nrAmbienteNDG"), d.ambienteNDG);
    if (d.senhaNDG)
        c.insert(QStringLiteral("nrSenhaNDG"), *d.senhaNDG);
    return c;
}

zv::db::Colunas colunasContabilista(const DadosConfiguracao& d)
{
    zv::db::Colunas c;
    for (const auto& [coluna, valor] : d.contabilista)
        c.insert(coluna, valor);
    return c;
}

QStringList colunasContadores()
{
    // Must name every sequential counter that gravaContadores can put in its list, because the
    // numbers read under these names are what it compares with on saving. The NFC-e counters go by
    // series and are not listed.
    return {QStringLiteral("nrNota"), QStringLiteral("nrNotaServico"), QStringLiteral("nrLote"), QStringLiteral("nrNotaGrande"),
            QStringLiteral("nrNotaD1")};
}

CopiaConfiguracao copiaCarregada(const QSqlDatabase& db, const QSqlRecord& linha, const QSqlRecord& contabilista,
                                 const EstadoCampos& mostrado)
{
    CopiaConfiguracao c;
    // What the form showed is kept besides what the row held, because the two can differ: a stored
    // secret is not shown, and texts are cut. A change by the user is measured against the first,
    // a change by another station against the second.
    c.mostrado = dadosDaTela(mostrado);
    c.chave = linha.indexOf(QStringLiteral("cdConfiguracao")) < 0 ? QVariant() : linha.value(QStringLiteral("cdConfiguracao"));
    zv::db::Colunas colunas = colunasDaLinha(c.mostrado);
    // The stored secrets are never shown: their columns are read all the same, for a typed one.
    for (const cfg::Coluna& k : cfg::colunas())
        colunas.insert(k.nome, QVariant());
    colunas.insert(QStringLiteral("nrSenhaNDG"), QVariant());
    c.linha = lidas(linha, colunas);
    // Without an accountant's record the code stays null and the column list empty, and the copy
    // goes on to the save in that state.
    if (!contabilista.isEmpty()) {
        c.codigoContabilista = contabilista.value(QStringLiteral("CDCODIGO"));
        c.contabilista = lidas(contabilista, colunasContabilista(c.mostrado));
    }
    c.numeracao = zv::contadores::leNumeracao(db, colunasContadores());
    return c;
}

void renovaCopia(CopiaConfiguracao& copia, const QSqlRecord& linha, const EstadoCampos& mostrado, const QStringList& colunas)
{
    // Refreshes the named columns alone. The others keep their values from the load, so edits not
    // yet saved, and changes made by other stations, can still be found by the next save.
    const DadosConfiguracao agora = dadosDaTela(mostrado);
    for (const QString& coluna : colunas) {
        copia.linha.insert(coluna, linha.indexOf(coluna) < 0 ? QVariant() : linha.value(coluna));
        // The requested name is matched without case, since it may come as the database spells it.
        // The two lists are matched exactly, as both take their names from cfg::colunas(). A
        // column that has no value now keeps the one it had.
        for (auto& [nome, valor] : copia.mostrado.colunas)
            if (nome.compare(coluna, Qt::CaseInsensitive) == 0)
                for (const auto& [outro, novo] : agora.colunas)
                    if (outro == nome)
                        valor = novo;
        // Held outside the column list, so the loop above does not reach it.
        if (coluna.compare(QLatin1String("nrAmbienteNDG"), Qt::CaseInsensitive) == 0)
            copia.mostrado.ambienteNDG = agora.ambienteNDG;
        // The same column is shown in a second box. Left stale, that box would look changed by the
        // user on the next save and win over the first one.
        if (coluna.compare(QLatin1String("dsInscricao"), Qt::CaseInsensitive) == 0)
            copia.mostrado.inscricaoNDG = agora.inscricaoNDG;
    }
}

QStringList gravaConfiguracao(const QSqlDatabase& db, const CopiaConfiguracao& copia, const DadosConfiguracao& d)
{
    QStringList mensagens;
    // Everything down to confirma() belongs to this transaction. An exception on the way leaves
    // the function without reaching it, so the steps are not confirmed in part.
    zv::db::Transacao transacao(db);

    // What the user changed, against the fields as the load showed them. Of the company's
    // registration, which two boxes show, the state portal's box wins when it was the one changed.
    const zv::db::Colunas mostradas = colunasDaLinha(copia.mostrado);
    zv::db::Colunas novas = colunasDaLinha(d);
    if (d.inscricaoNDG != copia.mostrado.inscricaoNDG)
        novas.insert(QStringLiteral("dsInscricao"), d.inscricaoNDG);
    const zv::db::CopiaCarregada carregada{copia.linha, mostradas};

    // The row's lock first: every other save of the configuration waits here. The regime, the
    // invoice type and the consumption mark are the stored ones.
    const QString regime = QStringLiteral("tpEmpresa"), tipoNota = QStringLiteral("Campo_15"), consumo = QStringLiteral("campo_55");
    // The three columns are added even when the user did not touch them, because the stock and
    // regime steps below decide on their stored values.
    QStringList travadas = zv::db::colunasAlteradas(mostradas, novas);
    travadas << regime << tipoNota << consumo;
    // The row may be gone, hence the optional. confereCopia receives it as it is and has to run
    // first: the code after it dereferences `antes` without testing it.
    const std::optional<zv::db::Colunas> antes = cfg::leTravada(db, copia.chave, travadas);
    const QStringList alteradas = zv::db::confereCopia(antes, carregada, novas, RegistroConfiguracao);

    // Consumption stock: only while the store still keeps it (another station may have zeroed it).
    if (d.zeraConsumo && antes->value(consumo).toString() != QLatin1String("07")) {
        // Decided by the locked value and before gravaAlteracoes writes the row, so `antes` still
        // tells how things stood before this save.
        zv::admin::regime::zeraEstoqueConsumo(db);
        mensagens << QStringLiteral("Cadastro de produtos de consumo atualizado com sucesso.");
    }
    // The regime switch the user made, from the regime stored: the one he confirmed, or none.
    if (alteradas.contains(regime)) {
        // The starting regime comes from the locked row, not from the form. If the user confirmed
        // a switch from 0 to 1 and the row meanwhile holds 2, the pair is (2, 1), differs from the
        // confirmed (0, 1), and the save is refused. A switch that was not confirmed at all is
        // refused by the same comparison.
        const int de = zv::admin::regime::itemDaLetra(antes->value(regime).toString());
        const int para = zv::admin::regime::itemDaLetra(novas.value(regime).toString());
        if (de != para && antes->value(tipoNota).toString() != QLatin1String("0")) {
            if (d.trocaRegime != std::optional(qMakePair(de, para)))
                throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado, RegistroConfiguracao);
            mensagens << zv::admin::regime::aplicaTroca(db, de, para, d.cdUsuario);
        }
    }

    // Follows the row's lock, so two saves of the configuration do not reach the counters at once.
    // The numbers read at load time go along for the comparison.
    gravaContadores(db, copia.numeracao, d);
    zv::contadores::gravaContabilistaAlterado(db, copia.codigoContabilista,
                                              {copia.contabilista, colunasContabilista(copia.mostrado)},
                                              colunasContabilista(d), RegistroContabilista);
    // Comes after the regime and stock steps, which still needed the earlier values, and before
    // the second reading below, which has to see the new ones.
    cfg::gravaAlteracoes(db, copia.chave, carregada, novas, RegistroConfiguracao);

    // What follows the row takes its values as now stored, another station's included.
    const QString ramo = QStringLiteral("Campo_8"), liberaEstoque = QStringLiteral("Campo_10"),
                  credito = QStringLiteral("BsCalcICMSSubst"), outros = QStringLiteral("NrOutrosImpostos"),
                  custo = QStringLiteral("NrCustoFixo"), cnpj = QStringLiteral("dsCGC"), inscricao = QStringLiteral("dsInscricao");
    // Read inside the same transaction, after the write. The form's values would not do here: a
    // column the user left alone may hold something newer than what the form shows.
    const zv::db::Colunas depois =
        cfg::leTravada(db, copia.chave, {ramo, liberaEstoque, credito, outros, custo, cnpj, inscricao}).value_or(zv::db::Colunas());
    TDAOCodigoST::defineAliquotaCreditoSimples(db, depois.value(credito));
    // Only the hospital-supplies line of business may edit stock in the product registry.
    if (depois.value(ramo).toString() != QLatin1String("H") && depois.value(liberaEstoque).toString() != QLatin1String("N"))
        zv::admin::regime::BloqueiaAlteracaoEstoque(db);
    // Passwords still kept in an older form (scrambled, shifted, as typed) are encrypted now.
    zv::segredos::recifraConfiguracao(db);

    // The two cost percentages go to every product that differs.
    {
        // AplicaPercentuaisCusto works on a Transacao, so it gets one of its own. The block ends
        // it before the next statement runs on the connection.
        zv::db::Transacao produtos(db);
        TDAOProduto::AplicaPercentuaisCusto(produtos, depois.value(outros), depois.value(custo));
        produtos.confirma();
    }

    // Fiscal-printer reductions carry the company's CNPJ and registration.
    zv::db::executa(db, QStringLiteral("UPDATE reducaoz_R1 SET dsCnpjUsuario = :cnpj, dsIeUsuario = :ie"),
                    {{"cnpj", zv::documento::caracteres(depois.value(cnpj).toString()).left(20)},
                     {"ie", SoDigitos(depois.value(inscricao).toString()).left(18)}});

    // Audit: the table as it now stands, without secrets.
    LogEventos::registra(QStringLiteral("Alteração nas configurações do sistema"), QString(), QString(), zv::Currency(), d.codigoUsuario,
                         QStringLiteral("14"), xmlAuditoria(db), db);
    // Confirmed after the audit entry, which was written through the same connection, so the log
    // and the change it describes stand together. The messages reach the caller only once this has
    // succeeded.
    transacao.confirma();
    return mensagens;
}

QString xmlAuditoria(const QSqlDatabase& db)
{
    // Inside a save this runs before the confirmation on the same connection, so it reads the
    // values just written.
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 FROM Configuracao ORDER BY cdConfiguracao").arg(zv::db::colunasDe(QStringLiteral("Configuracao"))));
    q.executa();
    QString xml = QStringLiteral("<Root>");
    while (q.proxima()) {
        const QSqlRecord r = q.registro();
        xml += QStringLiteral("<row>");
        for (int i = 0; i < r.count(); ++i) {
            // A null column gets no element. A secret that is set appears as "****", so the
            // document still tells a filled password from a missing one.
            if (r.isNull(i))
                continue;
            // The name is settled before the tests below, and it is also the tag, so both engines
            // give the same elements.
            const QString nome = nomeDeclarado(r.fieldName(i));
            if (nome.compare(QLatin1String("LogoMarca"), Qt::CaseInsensitive) == 0)
                continue;
            // The value is masked before it is escaped. Escaping turns "A & B" into "A &amp; B",
            // so characters typed by the user cannot break the markup.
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
    // The code as second sort key gives cities of equal name a fixed order.
    zv::db::Consulta q(db, QStringLiteral("SELECT dsMunicipio, cdMunicipio FROM Municipio WHERE dsUF = :UF ORDER BY zv_ordem(dsMunicipio), cdMunicipio"));
    q.executa({{"UF", uf}});
    return itens(q);
}

QString codigoMunicipio(const QSqlDatabase& db, const QString& uf, const QString& cidade)
{
    // Where two rows share state and name, the order together with LIMIT 1 picks the lowest code,
    // so the answer does not vary between calls.
    return zv::db::escalar(db,
                           QStringLiteral("SELECT cdMunicipio FROM Municipio WHERE dsUF = :uf AND dsMunicipio = :cidade "
                                          "ORDER BY cdMunicipio LIMIT 1"),
                           {{"uf", uf}, {"cidade", cidade}})
        .toString();
}

ItensLista cnaes(const QSqlDatabase& db)
{
    // NULLS FIRST is spelled out because the engines differ: SQLite puts nulls first by default,
    // PostgreSQL last.
    zv::db::Consulta q(db, QStringLiteral("SELECT dsCNAE, cdCNAE FROM CNAE ORDER BY dsCNAE NULLS FIRST"));
    q.executa();
    // Does not use itens(): the code is turned into text here, whatever type the column has.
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
    // Without a row the answer is an empty record, which copiaCarregada recognizes with isEmpty().
    // With several, the lowest CDCODIGO is the one taken.
    return q.proxima() ? q.registro() : QSqlRecord();
}

} // namespace zv::admin::configuracao
