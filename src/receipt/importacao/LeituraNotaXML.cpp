/*
 * Turns the parsed XML tree of an NF-e into header texts and item rows, then ties those rows to
 * the store's own records. leNotaXML walks the groups in document order and, for each det, fills a
 * row of text cells through impostosDoItem and lotesDoItem. Amounts stay as text with a decimal
 * comma and become double only for arithmetic or a test against zero. vinculaItens and
 * dadosFornecedor work afterwards against the database and both start from the header's
 * cdFornecedor, which the reading does not fill, so it must be set between the two stages.
 */
#include "receipt/importacao/LeituraNotaXML.h"
#include "platform/core/NumeroArquivo.h"

#include "domain/entrada/NEGEntrada.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "receipt/codfornecedor/CodigoFornecedor.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/xml/AuxiliaresXML.h"
#include "receipt/xml/LeitorNFe.h"
#include "receipt/xml/PagamentosXML.h"

namespace zv::recebimento::importacao {

using xml::NoXml;

namespace {

const QString ErroLayout = QStringLiteral("O arquivo não corresponde a um xml de distribuição da NF-e.");

// A child that must exist ("search"): its absence ends the import.
const NoXml& busca(const NoXml& pai, const char* nome)
{
    // The name is looked up among the direct children of pai, so nested groups need one busca per
    // level.
    const NoXml* n = pai.filho(QString::fromLatin1(nome));
    if (!n)
        throw zv::Erro(ErroLayout, QStringLiteral("Elemento %1 não encontrado em %2.").arg(QLatin1String(nome), pai.nome));
    return *n;
}

// A child read by name: missing reads as empty text.
QString le(const NoXml* pai, const char* nome) { return pai ? pai->textoDe(QString::fromLatin1(nome)) : QString(); }

double valor(const QString& celula) { return numeroDe(celula); }
QString duas(double v) { return textoNumero(v, 2); }

// A quantity or unit price that reads as 0 becomes "0,01".
QString minimo(const QString& texto)
{
    const QString n = num(texto);
    return valor(n) == 0 ? QStringLiteral("0,01") : n;
}

// Only emptiness and the "SEM GTIN" marker are tested, in either letter case; length and check
// digit are not.
bool gtinValido(const QString& g) { return !g.trimmed().isEmpty() && g.trimmed().compare(SemGtin, Qt::CaseInsensitive) != 0; }

// "yyyy-mm-dd" (with or without time and zone) as a date; an unreadable text ends the import.
QDate dataXml(const QString& texto, const char* campo)
{
    // CorrigiData has to deliver day/month/year with two-digit day and month, because the parse
    // accepts no other form.
    const QDate d = QDate::fromString(xml::CorrigiData(texto.trimmed()), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw zv::Erro(ErroLayout, QStringLiteral("Data inválida em %1: %2").arg(QLatin1String(campo), texto));
    return d;
}

// The batches of an item: every rastro of prod, and a legacy med only when it names its batch.
QList<LoteNotaImportada> lotesDoItem(const NoXml& prod)
{
    QList<LoteNotaImportada> lotes;
    // The rastro nodes come first and the med nodes are appended, so the batch list keeps that
    // order whatever their order in the XML.
    QList<const NoXml*> nos = prod.todos(QStringLiteral("rastro"));
    for (const NoXml* med : prod.todos(QStringLiteral("med")))
        if (!med->textoDe(QStringLiteral("nLote")).trimmed().isEmpty())
            nos << med;
    for (const NoXml* n : nos) {
        LoteNotaImportada l;
        l.nLote = n->textoDe(QStringLiteral("nLote")).trimmed();
        // A rastro without a batch number is passed over before its quantity and dates are looked
        // at, so those cannot end the import.
        if (l.nLote.isEmpty())
            continue;
        // Parsed strictly instead of through valor, so that an unreadable quantity stops the
        // import and does not enter as a number.
        const std::optional<double> q = zv::leNumeroTexto(num(n->textoDe(QStringLiteral("qLote"))));
        if (!q)
            throw zv::Erro(ErroLayout, QStringLiteral("Quantidade inválida no lote %1.").arg(l.nLote));
        l.qLote = *q;
        // Both dates are required once the batch has a number: dataXml throws if either one does
        // not parse.
        l.dVal = dataXml(n->textoDe(QStringLiteral("dVal")), "dVal");
        l.dFab = dataXml(n->textoDe(QStringLiteral("dFab")), "dFab");
        l.cAgreg = n->textoDe(QStringLiteral("cAgreg"));
        lotes << l;
    }
    return lotes;
}

// Copies the vehicle fields as text, without conversion. The product key is not set here;
// impostosDoItem sets it from cell 0 and vinculaItens sets it again.
TVeiculo veiculoDe(const NoXml& v)
{
    TVeiculo r;
    const auto t = [&](const char* nome) { return v.textoDe(QString::fromLatin1(nome)); };
    r.settpOp(t("tpOp"));
    r.setchassi(t("chassi"));
    r.setcCor(t("cCor"));
    r.setxCor(t("xCor"));
    r.setpot(t("pot"));
    r.setcilin(t("cilin"));
    r.setpesoL(t("pesoL"));
    r.setpesoB(t("pesoB"));
    r.setnSerie(t("nSerie"));
    r.settpComb(t("tpComb"));
    r.setnMotor(t("nMotor"));
    r.setCMT(t("CMT"));
    r.setdist(t("dist"));
    r.setanoMod(t("anoMod"));
    r.setanoFab(t("anoFab"));
    r.settpPint(t("tpPint"));
    r.settpVeic(t("tpVeic"));
    r.setespVeic(t("espVeic"));
    r.setVIN(t("VIN"));
    r.setcondVeic(t("condVeic"));
    r.setcMod(t("cMod"));
    r.setcCorDENATRAN(t("cCorDENATRAN"));
    r.setlota(t("lota"));
    r.settpRest(t("tpRest"));
    return r;
}

QString unidade(const QString& uCom) { return TrocaCaracteresEspeciais(uCom).toUpper(); }

// The taxes of one item (cells 5 .. 41); any failure inside leaves only quantity and unit price.
void impostosDoItem(const NoXml& det, const NoXml& prod, ItemNotaImportada& i, NotaXML& n, const ConfiguracaoLeitura& cfg)
{
    using namespace colnf;
    const NoXml* imposto = det.filho(QStringLiteral("imposto"));
    const NoXml* icms = imposto ? imposto->filho(QStringLiteral("ICMS")) : nullptr;
    // The ICMS group's single child is named after its tax situation (ICMS00, ICMS20, ICMSSN101
    // and so on), so it is taken by position and its name is not tested.
    const NoXml* grupo = icms && !icms->filhos.isEmpty() ? &icms->filhos.first() : nullptr;
    const bool servico = grupo == nullptr;
    // An item without an ICMS child must have ISSQN. If that is missing too, busca throws before a
    // cell is written and leNotaXML catches it.
    if (servico)
        grupo = &busca(imposto ? *imposto : det, "ISSQN");
    n.vServico = servico;
    const bool simples = n.crt.trimmed() == QLatin1String("1");

    if (!servico) {
        // The origin digit goes in front of the code: origin 0 with CST 20 gives "020", origin 0
        // with CSOSN 101 gives "0101". The cell receives the converted code, and the reduced-base
        // test further down looks at that converted value.
        const QString cst = le(grupo, "orig") + (simples ? le(grupo, "CSOSN") : le(grupo, "CST"));
        i[CST] = TNEGEntrada::getConversaoCST(cfg.tpEmpresa, cst, cfg.creditoSimples);
    }
    i[CFOP] = le(&prod, "CFOP");
    i[NCM] = servico ? QStringLiteral("00") : le(&prod, "NCM");
    i[uCom] = unidade(le(&prod, "uCom"));
    i[Quantidade] = minimo(le(&prod, "qCom"));
    i[vUnCom] = minimo(le(&prod, "vUnCom"));
    i[nFCI] = le(&prod, "nFCI");
    i[colnf::vProd] = num(le(&prod, "vProd"));
    if (servico) {
        // A service row gets zeros here, so the base computed below for CRT 1 is its full vProd.
        for (int c : {vFrete, vSeg, vDesc, vOutro, pRedBC})
            i[c] = QStringLiteral("0,00");
    } else {
        i[vFrete] = num(le(&prod, "vFrete"));
        i[vSeg] = num(le(&prod, "vSeg"));
        i[vDesc] = num(le(&prod, "vDesc"));
        i[vOutro] = num(le(&prod, "vOutro"));
        i[pRedBC] = num(le(grupo, "pRedBC"));
    }

    if (const NoXml* v = prod.filho(QStringLiteral("veicProd"))) {
        TVeiculo veic = veiculoDe(*v);
        // Cell 0 must already hold the supplier's code at this point; leNotaXML fills it before
        // calling.
        veic.setcdProduto(i[Chave]);
        i.veiculo = veic;
    }

    if (!simples) {
        i[pICMS] = num(le(grupo, servico ? "vAliq" : "pICMS"));
        i[colnf::vBC] = num(le(grupo, "vBC"));
    } else {
        // With CRT 1 the row's rate is the credit rate pCredSN, and the base is computed as
        // product value less discount, only when that rate is above zero.
        i[pICMS] = num(le(grupo, "pCredSN"));
        if (valor(i[pICMS]) > 0)
            i[colnf::vBC] = duas(valor(i[colnf::vProd]) - valor(i[vDesc]));
        // The header's base and ICMS are built up item by item here, since leNotaXML does not take
        // them from ICMSTot for CRT 1. With vProd 100,00, vDesc 10,00 and pCredSN 2,50 the base is
        // 90,00 and the header gains 90,00 and 2,25. The sums are rounded to two places after each
        // item.
        n.nota.cabecalho.vBC = duas(valor(n.nota.cabecalho.vBC) + valor(i[colnf::vBC]));
        n.nota.cabecalho.vICMS = duas(valor(n.nota.cabecalho.vICMS) + valor(i[pICMS]) / 100 * valor(i[colnf::vBC]));
    }
    i[vICMS] = num(le(grupo, servico ? "vISSQN" : "vICMS"));
    i[vICMSDeson] = num(le(grupo, "vICMSDeson"));
    i[vFCP] = num(le(grupo, "vFCP"));
    i[vFCPST] = num(le(grupo, "vFCPST"));
    i[vFCPSTRet] = num(le(grupo, "vFCPSTRet"));
    i[vBCST] = num(le(grupo, "vBCST"));
    i[pICMSST] = num(le(grupo, "pICMSST"));
    i[vICMSST] = num(le(grupo, "vICMSST"));
    i[pMVAST] = num(le(grupo, "pMVAST"));
    i[pRedBCST] = num(le(grupo, "pRedBCST"));

    // Reduced base (CST x20): reduction, base and ICMS completed from each other.
    if (i[CST].mid(1, 2) == QLatin1String("20")) {
        // The middle digits of "020" select this branch. The cells must be filled beforehand, as
        // the calculation takes quantity, unit price, discount, rate and whatever reduction, base
        // and ICMS the XML gave.
        xml::ValoresCST020 v;
        v.qCom = valor(i[Quantidade]);
        v.vUnCom = valor(i[vUnCom]);
        v.vDesc = valor(i[vDesc]);
        v.pRedBC = valor(i[pRedBC]);
        v.vBC = valor(i[colnf::vBC]);
        v.vICMS = valor(i[vICMS]);
        v.pICMS = valor(i[pICMS]);
        xml::Calculo_CST020(v);
        // Calculo_CST020 works on v in place; only these three results go back to the row,
        // rewritten with two decimals.
        i[pRedBC] = duas(v.pRedBC);
        i[colnf::vBC] = duas(v.vBC);
        i[vICMS] = duas(v.vICMS);
    }

    // Only a taxed IPI has IPITrib; without it the four IPI cells are left untouched.
    const NoXml* ipiTrib = imposto ? imposto->caminho(QStringLiteral("IPI/IPITrib")) : nullptr;
    if (ipiTrib && !ipiTrib->filhos.isEmpty()) {
        i[pIPI] = num(le(ipiTrib, "pIPI"));
        i[BaseIPI] = num(le(ipiTrib, "vBC"));
        i[CSTIPI] = le(ipiTrib, "CST");
        i[vIPI] = num(le(ipiTrib, "vIPI"));
    }
}

} // namespace

QString num(const QString& texto)
{
    // The number of decimals is kept, as in "10.5000" to "10,5000", and an empty text stays empty,
    // which the vICMSDeson test in leNotaXML relies on.
    QString t = texto.trimmed();
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

NotaXML leNotaXML(const NoXml& raiz, const ConfiguracaoLeitura& cfg)
{
    NotaXML n;
    CabecalhoNotaImportada& c = n.nota.cabecalho;
    const NoXml& inf = busca(busca(raiz, "NFe"), "infNFe");
    const NoXml& ide = busca(inf, "ide");

    n.indPag = le(&ide, "indPag");
    const QString dhEmi = le(&ide, "dhEmi");
    // dhEmi carries date and time; dEmi is the date-only element of older layouts and is used when
    // dhEmi is empty. The error message names dhEmi in both cases.
    c.dtEmissao = dataXml(!dhEmi.isEmpty() ? dhEmi : le(&ide, "dEmi"), "dhEmi");
    bool ok = false;
    const qlonglong nNF = le(&ide, "nNF").trimmed().toLongLong(&ok);
    if (!ok)
        throw zv::Erro(ErroLayout, QStringLiteral("Número da nota inválido."));
    // Padded with zeros to nine digits: 1234 becomes "000001234".
    c.nrNota = QStringLiteral("%1").arg(nNF, 9, 10, QLatin1Char('0'));
    c.modelo = le(&ide, "mod");
    c.serie = le(&ide, "serie");

    const NoXml& emit = busca(inf, "emit");
    n.cnpjEmitente = le(&emit, "CNPJ");
    // The header takes the CPF when the issuer has no CNPJ, while cnpjEmitente stays empty.
    c.for_CNPJ = !n.cnpjEmitente.isEmpty() ? n.cnpjEmitente : le(&emit, "CPF");
    c.nmEmitente = le(&emit, "xNome");
    n.ieEmitente = le(&emit, "IE");
    // Must be read before the totals and the items, because both choose their source of base and
    // ICMS by it.
    n.crt = le(&emit, "CRT");

    if (const NoXml* avulsa = inf.filho(QStringLiteral("avulsa")))
        n.notaFiscalAvulsa = !le(avulsa, "CNPJ").isEmpty();

    const NoXml& dest = busca(inf, "dest");
    n.documentoDestinatario = !le(&dest, "CNPJ").isEmpty() ? le(&dest, "CNPJ") : le(&dest, "CPF");

    const NoXml& total = busca(inf, "total");
    // Emptied first because the test below and the sums in impostosDoItem both start from these
    // two fields.
    c.vBC.clear();
    c.vICMS.clear();
    if (const NoXml* iss = total.filho(QStringLiteral("ISSQNtot"))) {
        c.vBC = num(le(iss, "vBC"));
        c.vICMS = num(le(iss, "vISS"));
        c.vProd = num(le(iss, "vServ"));
    }
    const NoXml* tot = total.filho(QStringLiteral("ICMSTot"));
    // Service totals win only when their base is not zero. Otherwise ICMSTot takes over and also
    // replaces vProd; for CRT 1 its base and ICMS are left out, as the items add up their own.
    if (valor(c.vBC) == 0 && tot) {
        if (n.crt.trimmed() != QLatin1String("1")) {
            c.vBC = num(le(tot, "vBC"));
            c.vICMS = num(le(tot, "vICMS"));
        }
        c.vProd = num(le(tot, "vProd"));
    }
    // tot may be null here; le then returns empty text, so a note without ICMSTot gets empty
    // totals.
    c.vBCST = num(le(tot, "vBCST"));
    c.vDesc = num(le(tot, "vDesc"));
    c.vST = num(le(tot, "vST"));
    c.vFrete = num(le(tot, "vFrete"));
    c.vSeg = num(le(tot, "vSeg"));
    c.vOutro = num(le(tot, "vOutro"));
    c.vIPI = num(le(tot, "vIPI"));
    c.vNF = num(le(tot, "vNF"));
    // Absent, the exempted ICMS is none; present, it is an amount or the note is refused.
    const QString desonerado = num(le(tot, "vICMSDeson"));
    n.vIcmsDesonerado = desonerado.isEmpty() ? zv::Currency() : zv::moedaDeArquivo(desonerado, QStringLiteral("vICMSDeson"),
                                                                                zv::FormatoNumero{u',', false, -1, false});

    c.modFrete = le(&busca(inf, "transp"), "modFrete");

    // The result is dropped on purpose: the call only makes a note without items fail, where the
    // loop alone would accept it.
    busca(inf, "det");
    for (const NoXml* det : inf.todos(QStringLiteral("det"))) {
        const NoXml* prod = det->filho(QStringLiteral("prod"));
        ItemNotaImportada i;
        using namespace colnf;
        // Only `det` elements are walked, so a name left empty once "|" is removed is an invoice
        // line all the same: it is kept under its supplier code, never the end of the items.
        i[Chave] = i[CodFornecedor] = le(prod, "cProd");
        i[DescricaoFornecedor] = le(prod, "xProd").remove(QLatin1Char('|'));
        if (i[DescricaoFornecedor].trimmed().isEmpty())
            i[DescricaoFornecedor] = i[CodFornecedor];
        i[cEAN] = le(prod, "cEAN");
        i[cEANTrib] = le(prod, "cEANTrib");
        i[CodProprio] = NaoVinculado;
        i[cProdANP] = prod->textoDe(QStringLiteral("comb/cProdANP"));
        try {
            impostosDoItem(*det, *prod, i, n, cfg);
        } catch (const std::exception&) {
            // An item whose taxes fail is still imported, so these two cells are filled again with
            // the same 0,01 floor.
            i[Quantidade] = minimo(le(prod, "qCom"));
            i[vUnCom] = minimo(le(prod, "vUnCom"));
        }
        // Kept outside the try, so a batch that cannot be read ends the whole import instead of
        // being dropped from its item.
        i.lotes = lotesDoItem(*prod);
        n.nota.itens << i;
    }

    // Only the presence of the protocol is checked here; its content is not used by this line.
    busca(busca(raiz, "protNFe"), "infProt");
    const xml::ChaveAcesso chave = xml::chaveAcesso(raiz);
    n.nota.cabecalho.chave = chave.chave;
    n.avisoChave = chave.divergencia;
    return n;
}

void vinculaItens(NotaImportada& nota, const QSqlDatabase& db)
{
    using namespace colnf;
    const QString fornecedor = nota.cabecalho.cdFornecedor;
    for (ItemNotaImportada& i : nota.itens) {
        QString produto;
        for (const QString& codigo : {i[CodFornecedor], i[cEAN], i[cEANTrib]}) {
            // The supplier's own code is tried as it stands. The GTINs must pass gtinValido, since
            // "SEM GTIN" is shared by unrelated items and would match them to one another.
            if (codigo.trimmed().isEmpty() || (codigo != i[CodFornecedor] && !gtinValido(codigo)))
                continue;
            produto = TCodigoFornecedor::existe(db, fornecedor, codigo);
            if (!produto.isEmpty()) {
                i[Chave] = codigo;
                break;
            }
        }
        // The link may name a product that buscarProduto does not return; p then stays empty and
        // the row is treated as unlinked, which also replaces the key set in the loop.
        std::optional<TDOMProduto> p;
        if (!produto.isEmpty())
            p = TNEGProduto::buscarProduto(produto.toInt());
        if (p) {
            i[CodProprio] = produto;
            i[DescricaoPropria] = p->descricao();
            zv::db::Consulta q(db, QStringLiteral("SELECT A.dsCodTributacao, A.vlValor, A.nrReducao FROM Aliquotas A "
                                                  "INNER JOIN Produto P ON P.dsCodTributacao = A.dsCodTributacao "
                                                  "WHERE P.cdProduto = :codigo"));
            q.executa({{"codigo", produto.toInt()}});
            // A product whose taxation code has no row in Aliquotas stays linked, with cell 6 left
            // as it was.
            if (q.proxima()) {
                const auto taxa = [](const QVariant& v) {
                    // Format 'g' drops trailing zeros and null counts as 0: code "X", rate 18.00
                    // and reduction 33.33 give "X|18%|33,33%".
                    return QString::number(v.isNull() ? 0.0 : v.toDouble(), 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
                };
                i[TributacaoSaida] = q.valor(0).toString() + QLatin1Char('|') + taxa(q.valor(1)) + QStringLiteral("%|")
                    + taxa(q.valor(2)) + QLatin1Char('%');
            }
        } else {
            i[CodProprio] = NaoVinculado;
            i[DescricaoPropria].clear();
            i[Chave] = gtinValido(i[cEAN]) ? i[cEAN] : gtinValido(i[cEANTrib]) ? i[cEANTrib] : i[CodFornecedor];
        }
        // Cell 0 may have changed since the vehicle was read, so its key is set again after both
        // branches.
        if (i.veiculo)
            i.veiculo->setcdProduto(i[Chave]);
    }
}

void dadosFornecedor(CabecalhoNotaImportada& c, const QSqlDatabase& db)
{
    // The first SELECT finds companies, the second individuals, whose name comes from Pessoa.
    // Columns are read by position below, so both lists must keep the same order.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT j.nmRazao, j.dsInscricaoEstadual, e.nmLogradouro, e.nrNumero, e.dsBairro, e.dsCidade, e.dsUf "
        "FROM Endereco e INNER JOIN P_Juridica j ON j.cdPessoa = e.cdPessoa WHERE e.cdPessoa = :cdpessoa "
        "UNION SELECT p.nmPessoa, j.dsInscricaoEstadual, e.nmLogradouro, e.nrNumero, e.dsBairro, e.dsCidade, e.dsUf "
        "FROM Endereco e INNER JOIN P_Fisica j ON j.cdPessoa = e.cdPessoa INNER JOIN Pessoa p ON p.cdPessoa = j.cdPessoa "
        "WHERE e.cdPessoa = :cdpessoa1"));
    q.executa({{"cdpessoa", c.cdFornecedor.toInt()}, {"cdpessoa1", c.cdFornecedor.toInt()}});
    // Without a registry row the header fields are left as they were.
    if (!q.proxima())
        return;
    const auto texto = [&](int i) { return q.valor(i).toString().trimmed().toUpper(); };
    c.razao = texto(0);
    c.ie = texto(1);
    c.rua = texto(2);
    c.numero = texto(3);
    c.bairro = texto(4);
    c.cidade = texto(5);
    c.uf = texto(6);
}

} // namespace zv::recebimento::importacao
