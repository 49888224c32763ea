/*
 * Builds the table of configuration columns and uses it to turn stored values into box states,
 * list positions and edit texts, and back again. Small builder functions fill a Coluna for each
 * kind, montaColunas() strings them together, and coluna() finds one by name. Reading goes through
 * marcado(), item() and texto(); writing goes through valorMarca(), valorItem() and valorTexto().
 * Both directions consult the same Coluna fields, so changing a code or flag alters how existing
 * rows read as well as what is written next.
 */
#include "frame/session/ColunasConfiguracao.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"

#include <QHash>
#include <QLocale>

namespace zv::configuracao {

namespace {

// Base of the other builders. The name is copied into a QString, which lets montaColunas() pass a
// temporary Latin-1 buffer that dies at the end of the statement.
Coluna colunaTexto(const char* nome, int largura = 0)
{
    Coluna c;
    c.nome = QLatin1String(nome);
    c.largura = largura;
    return c;
}
// Only sets the flag: valorTexto() does not test it and returns an empty text like any other.
Coluna obrigatorio(const char* nome, int largura)
{
    Coluna c = colunaTexto(nome, largura);
    c.obrigatorio = true;
    return c;
}
// For columns where an empty edit must be stored as null; with plain colunaTexto() it would be
// stored as an empty text.
Coluna textoOuNulo(const char* nome, int largura = 0)
{
    Coluna c = colunaTexto(nome, largura);
    c.nuloSeVazio = true;
    return c;
}
// The width counts digits, because valorTexto() strips the other characters before it cuts.
Coluna digitos(const char* nome, int largura)
{
    Coluna c = colunaTexto(nome, largura);
    c.tipo = Tipo::Digitos;
    return c;
}
// A null sim or nao is a legitimate value: valorMarca() then writes null for that state. The pair
// must stay distinguishable under the chosen leitura, or a saved box reads back wrong.
Coluna marca(const char* nome, QVariant sim, QVariant nao, Leitura leitura = Leitura::Igual)
{
    Coluna c = colunaTexto(nome, 0);
    c.tipo = Tipo::Marca;
    c.sim = std::move(sim);
    c.nao = std::move(nao);
    c.leitura = leitura;
    return c;
}
Coluna sn(const char* nome) { return marca(nome, QStringLiteral("S"), QStringLiteral("N")); }
// Unticking stores null instead of "N". Under Leitura::Igual a null reads as unticked, so the
// value survives a save and reload.
Coluna sNulo(const char* nome) { return marca(nome, QStringLiteral("S"), QVariant()); }
Coluna umZero(const char* nome) { return marca(nome, QStringLiteral("1"), QStringLiteral("0")); }
// numerico makes marcado() compare the values as bits and ignore leitura.
Coluna bit(const char* nome)
{
    Coluna c = marca(nome, 1, 0);
    c.numerico = true;
    return c;
}
// A box whose caption says the opposite of what the column stores.
Coluna invertida(Coluna c)
{
    // The swap alone reverses both directions. For ValidarEstoqueZeradoOS a ticked box stores 0
    // and a stored 0 reads as ticked. The functions here do not look at invertido.
    std::swap(c.sim, c.nao);
    c.invertido = true;
    return c;
}
// The order of codigos is the order of the items on the screen, since item() and valorItem()
// convert by index. The default itemVazio of -2 sends empty values to itemOutro; -1 would mean
// that no item is selected.
Coluna codigo(const char* nome, QStringList codigos, int itemOutro, int itemVazio = -2)
{
    Coluna c = colunaTexto(nome, 0);
    c.tipo = Tipo::Codigo;
    c.codigos = std::move(codigos);
    c.itemOutro = itemOutro;
    c.itemVazio = itemVazio;
    return c;
}
// A list position stored as a number (position + base).
Coluna posicao(const char* nome, int itens, int base, int itemOutro, int itemVazio = -2)
{
    // With 10 items and base 1, as for idToken, the codes are "1" to "10": item 0 stores 1 and a
    // stored 10 selects item 9.
    QStringList codigos;
    for (int i = 0; i < itens; ++i)
        codigos << QString::number(i + base);
    Coluna c = codigo(nome, codigos, itemOutro, itemVazio);
    c.numerico = true;
    return c;
}
// padrao is only what texto() shows for a null; the column stays null until a save writes the
// edit's text back.
Coluna inteiro(const char* nome, const char* padrao = "")
{
    Coluna c = colunaTexto(nome, 0);
    c.tipo = Tipo::Inteiro;
    c.nuloSeVazio = true;
    c.padrao = QLatin1String(padrao);
    return c;
}
// Has no empty state: a null shows as "0,00" and a blank edit is written as 0.
Coluna decimal(const char* nome)
{
    Coluna c = colunaTexto(nome, 0);
    c.tipo = Tipo::Decimal;
    return c;
}
Coluna dinheiro(const char* nome)
{
    Coluna c = colunaTexto(nome, 0);
    c.tipo = Tipo::Dinheiro;
    return c;
}
Coluna memo(const char* nome)
{
    Coluna c = colunaTexto(nome, 0);
    c.tipo = Tipo::Memo3;
    return c;
}
// The kind makes texto() return nothing, so the stored secret cannot reach an edit through it.
Coluna senha(const char* nome, int largura = 0)
{
    Coluna c = colunaTexto(nome, largura);
    c.tipo = Tipo::Senha;
    c.segredo = true;
    return c;
}

// The column stores the text, not the position, and item() compares it exactly, case and spaces
// included. Changing the spelling of an entry makes rows already holding it read as no item.
// Reordering leaves stored values valid but shifts the item positions, which must match the list
// on the screen.
QStringList provedoresNFSe()
{
    return {QStringLiteral("Nenhum"), QStringLiteral("proTiplan"), QStringLiteral("proISSNET"), QStringLiteral("proWebISS"),
            QStringLiteral("proWebISSv2"), QStringLiteral("proGINFES"), QStringLiteral("proIssDSF,"),
            QStringLiteral("proProdemge"), QStringLiteral("proAbaco"), QStringLiteral("proBetha"),
            QStringLiteral("proEquiplano"), QStringLiteral("proISSIntel"), QStringLiteral("proProdam"),
            QStringLiteral("proGovBR"), QStringLiteral("proRecife"), QStringLiteral("proSimplISS"),
            QStringLiteral("proThema"), QStringLiteral("proRJ"), QStringLiteral("proPublica"),
            QStringLiteral("profintelISS"), QStringLiteral("proDigifred"), QStringLiteral("proBetim"),
            QStringLiteral("proSaatri"), QStringLiteral("proFISSLEX"), QStringLiteral("proGoiania"),
            QStringLiteral("proIssCuritiba"), QStringLiteral("proBHISS"), QStringLiteral("proNatal"),
            QStringLiteral("proISSDigital"), QStringLiteral("proISSe"), QStringLiteral("pro4R"),
            QStringLiteral("proGovDigital"), QStringLiteral("proFiorilli"), QStringLiteral("proCoplan"),
            QStringLiteral("proProdata"), QStringLiteral("proAgili"), QStringLiteral("proVirtual"),
            QStringLiteral("proPVH"), QStringLiteral("proFreire"), QStringLiteral("proLink3"),
            QStringLiteral("proSpeedGov"), QStringLiteral("proVitoria"), QStringLiteral("proMitra"),
            QStringLiteral("ProTecnos"), QStringLiteral("proPronim"), QStringLiteral("proActcon"),
            QStringLiteral("proEL"), QStringLiteral("proEgoverneISS"), QStringLiteral("proSisPMJP"),
            QStringLiteral("proSystemPro"), QStringLiteral("proInfisc"), QStringLiteral("proSalvador"),
            QStringLiteral("proDBSeller"), QStringLiteral("proLexsom"), QStringLiteral("proABRASFv1"),
            QStringLiteral("proABRASFv2"), QStringLiteral("proNFSeBrasil"), QStringLiteral("proTinus"),
            QStringLiteral("proSJP"), QStringLiteral("proCONAM"), QStringLiteral("proEReceita"),
            QStringLiteral("proGoverna"), QStringLiteral("proNEAInformatica"), QStringLiteral("proNotaInteligente"),
            QStringLiteral("proSP"), QStringLiteral("proPronimv2"), QStringLiteral("proABase"),
            QStringLiteral("proVersaTecnologia"), QStringLiteral("proCIGA"), QStringLiteral("proSiam"),
            QStringLiteral("proAgiliv2"), QStringLiteral("proBethav2"), QStringLiteral("proActconv2"),
            QStringLiteral("proInfiscv11"), QStringLiteral("proFriburgo"), QStringLiteral("proCTA "),
            QStringLiteral("proNotaBlu"), QStringLiteral("proSMARAPD"), QStringLiteral("proActconv201"),
            QStringLiteral("proActconv202"), QStringLiteral("proSigep")};
}

// The order of the entries is the order colunas() hands out. Names must be unique regardless of
// case, because the index in coluna() keeps only the last of two equal names.
QList<Coluna> montaColunas()
{
    const auto L = [](const char* s) { return QString::fromLatin1(s); };
    QList<Coluna> t;
    // Dados da Empresa
    t << obrigatorio("nmEmpresa", 40) << obrigatorio("dsRazaoSocial", 60) << obrigatorio("dsCGC", 20)
      << obrigatorio("dsEndereco", 65) << obrigatorio("dsUf", 2) << digitos("dsInscricao", 18)
      << digitos("IEMUNICIPAL", 20) << colunaTexto("dsLogradouro", 34) << colunaTexto("dsNumero", 5)
      << colunaTexto("dsComplemto", 22) << colunaTexto("dsBairro", 20) << colunaTexto("dsCidade", 20) << inteiro("Codigo_Municipio")
      << digitos("dsCEP", 8) << colunaTexto("dsTelefone", 15) << colunaTexto("dsFax", 15) << colunaTexto("dsNomeContato", 28)
      << colunaTexto("dsEmail", 40) << colunaTexto("dsHomePage", 40) << colunaTexto("CDCNAE");
    // Configurações Gerais 1
    t << inteiro("dsDiasAtrazo") << decimal("dsPorcDesconto") << decimal("nrJurosDia") << colunaTexto("dsMenPromocional", 50)
      << colunaTexto("dsPrazoOrcamento", 10) << inteiro("dsDesativaCliente") << dinheiro("nrLimiteCredito")
      << decimal("NrOutrosImpostos") << decimal("NrCustoFixo") << sNulo("dsBloqEstqNegativo") << sNulo("dsBloqAtrazo")
      << sNulo("dsBloqLimite") << sNulo("dsChequeDev") << sn("dsMudaPreco") << sn("dsEscolheProduto")
      << codigo("tpEmpresa", {L("N"), L("S"), L("R"), L("E")}, 0) << decimal("BsCalcICMSSubst")
      << decimal("aliqIcmsSimples") << decimal("ICMSAntecipado") << decimal("AliqISS") << sn("MostraPedido")
      << sn("Campo_4") << invertida(sn("Campo_5")) << codigo("Campo_8", {L("O"), L("A"), L("D"), L("H")}, 0)
      << sn("Campo_21") << sn("Campo_41") << sn("Campo_34") << bit("livraria");
    // Configurações Gerais 2
    t << decimal("nrMaxQtd") << inteiro("Campo_12") << colunaTexto("campo_19", 30) << bit("boAtacarejo")
      << codigo("Campo_6", {L("0"), L("1")}, 0) << sn("Campo_10") << codigo("Campo_11", {L("0"), L("1")}, 1)
      << codigo("Campo_14", {L("1"), L("2")}, 1, 0) << sn("Campo_32") << digitos("dsAIDF", 9) << sn("Campo_46")
      << sn("Campo_35") << bit("BloqueiaPrevenda") << bit("ControleBancario")
      << marca("campo_55", QVariant(), QStringLiteral("07"), Leitura::Diferente) << sn("Campo_56")
      << bit("InformarRemarcacao") << bit("RemarcarPrecosAutomaticamente") << bit("DescontoCliente")
      << bit("BloquearVendaAbaixoDoCustoFinal") << bit("HabilitaLoteValidade") << bit("desabilitarBoletoSemRemessa");
    {
        // Any value other than "S" or "D", null included, reads as item 2. With mantemSemEscolha,
        // saving with no item chosen leaves the column alone instead of writing null.
        Coluna c = codigo("Campo_27", {L("S"), L("D"), L("N")}, 2);
        c.mantemSemEscolha = true;
        t << c;
    }
    // Config. da Pré-Venda
    t << bit("LimitarDescontoFornecedor") << sn("Campo_7") << umZero("Campo_16") << bit("testFinanConfPrevenda")
      << marca("Campo_9", QStringLiteral("P"), QStringLiteral("D")) << sn("pv_destaque") << bit("bloquearDescontoAtacado")
      << bit("InserirMesmoProdutoPrevenda") << bit("OcultarOrcamentoNaPreVenda")
      << bit("ExibirQuantidadesReservadasPreVenda") << sn("PrevendaAutoLogoff") << bit("ConferenciaPrevenda")
      << sn("Campo_48") << inteiro("DiasOrcamento") << colunaTexto("campo_20", 500);
    // Campo_22 uses IgualOuVazio, so a row where it was never filled in reads as ticked; the other
    // boxes in this statement read null as unticked.
    t << sn("Campo_51") << sn("Campo_23") << bit("ImprimirComprovanteDetalhado")
      << marca("Campo_22", QStringLiteral("S"), QStringLiteral("N"), Leitura::IgualOuVazio) << sn("Campo_24")
      << sn("Campo_29") << inteiro("nrPrintsPrevenda") << marca("ImpPreVenda", QStringLiteral("1"), QStringLiteral("2"))
      << sNulo("dsOcultaReferencia") << posicao("ordemImpressaoPreVenda", 6, 0, -1) << colunaTexto("dsObsPrevenda", 118)
      << bit("CortarPapel40ColunasPreVenda") << sn("PreVisualizarPrevenda") << sn("CAMPO_31") << sn("campo_30");
    t << decimal("nrPgCartaoDebito") << decimal("nrPgCartao1Vez");
    // Adds nrPgCartao2Vezes to nrPgCartao12Vezes; the single payment has its own name,
    // nrPgCartao1Vez, and is added before the loop.
    for (int n = 2; n <= 12; ++n)
        t << decimal(QStringLiteral("nrPgCartao%1Vezes").arg(n).toLatin1().constData());
    // Config. da O.S
    for (int n = 1; n <= 9; ++n)
        t << colunaTexto(QStringLiteral("AcompOS_%1").arg(n).toLatin1().constData(), 10);
    // DescontoOS has a single space as its second code. A stored " " selects item 1, but an empty
    // or null value matches no code and falls to item 2, so the space must not be trimmed away.
    t << memo("memoMensOS") << memo("obsServicoOs") << umZero("dsExibirDescItensOS") << inteiro("nrGarantiaPecas", "30")
      << inteiro("nrGarantiaServicos", "60") << inteiro("nrRetornoLigacao", "30") << bit("ExibirCampoTecnicoOS")
      << bit("BloqAddProdDiretoOS") << bit("filtrarComissaoServico") << invertida(bit("ValidarEstoqueZeradoOS"))
      << codigo("DescontoOS", {L("N"), L(" "), L("S")}, 2) << digitos("dsTelAssistencia", 10)
      << colunaTexto("dsEmailAssistencia", 200);
    {
        // The third code is a null QString on purpose: valorItem() tests isNull() and writes null
        // for that item. An empty but non-null string would pass the test and be stored as 0 by
        // toInt(), which is the first item.
        Coluna c = codigo("imprimirRequisicao40Colunas", {L("0"), L("1"), QString()}, -1, 2);
        c.numerico = true;
        t << c;
    }
    // Config. de Rede
    t << colunaTexto("ipFTP") << colunaTexto("dsUsuarioFTP") << senha("dsSenhaFTP") << colunaTexto("Proxy") << colunaTexto("UsuarioProxy")
      << senha("SenhaProxy") << colunaTexto("EndServer") << textoOuNulo("cdCodFTP", 8) << colunaTexto("dsClienteFTP", 50)
      << colunaTexto("dsIPMaquinaVirtual") << colunaTexto("nmBancoNuvem", 30) << bit("SyncProdutoNuvem");
    t << colunaTexto("dsUrlTesteInternet1", 200) << colunaTexto("dsUrlTesteInternet2", 200) << colunaTexto("dsUrlTesteInternet3", 200)
      << colunaTexto("dsUrlChamados", 200) << colunaTexto("dsEmailChamados", 200) << senha("dsSenhaChamados");
    // Config. do Marpo100
    {
        // No builder makes the Imagem kind, so it is set by hand. texto() returns nothing for it;
        // the picture bytes have to be handled outside these text rules.
        Coluna logo = colunaTexto("LogoMarca");
        logo.tipo = Tipo::Imagem;
        t << sn("Campo_26") << sNulo("dsImprimePedido") << logo << codigo("Campo_50", {L("P"), L("R")}, 1, 0);
    }
    // NFC-e
    {
        // Built by hand because senha() would also change the kind: this stays a Texto column of
        // at most 50 characters that carries the segredo flag.
        Coluna csc = colunaTexto("dsCSC", 50);
        csc.segredo = true;
        t << sn("Campo_28") << sn("dsGaveta") << umZero("Campo_39")
          << codigo("Campo_37", {L("0"), L("1"), L("2"), L("3")}, 0) << inteiro("nrQtdViaTef") << csc
          << posicao("idToken", 10, 1, -1) << codigo("tipoEnvioNFC", {L("0"), L("3"), L("4"), L("5")}, 2);
    }
    // NF-e
    t << codigo("Campo_15", {L("0"), L("1"), L("2")}, 2, 0) << inteiro("CasasQtd") << inteiro("CasasPreco")
      << codigo("Campo_49", {L("R"), L("B"), L("I")}, -1) << sn("ImpNota") << umZero("Campo_38") << sn("campo_33")
      << sn("Campo_45") << bit("DanfeDuasLinhas") << sn("campo_47") << codigo("Campo_13", {L("2"), L("1")}, 0)
      << posicao("Campo_17", 4, 1, -1) << codigo("WebService", {L("BA"), L("SVRS"), L("PE")}, -1, 1)
      << colunaTexto("certificado", 300) << colunaTexto("nrSerieCertificado", 300) << colunaTexto("dsEnviaEmail", 100)
      << senha("dsSenhaEmail", 50) << colunaTexto("dsServidorSmtp", 120) << colunaTexto("dsDominioEmail", 80)
      << colunaTexto("dsFusoHorario", 6) << inteiro("nrSegundos") << posicao("indPresenca", 5, 0, -1);
    {
        // A value other than "1" or "2" reads as -1, no item. Saving that unchanged gives an
        // invalid QVariant, so the unknown value is kept and not overwritten with null.
        Coluna c = codigo("Campo_36", {L("1"), L("2")}, -1);
        c.mantemSemEscolha = true;
        t << c;
    }
    // NFS-e
    t << posicao("campo_44", 2, 0, 1) << posicao("CAMPO_43", 2, 1, 0) << codigo("dsProvedorNFSe", provedoresNFSe(), -1);
    // SPED
    t << colunaTexto("IESubsTributaria", 18) << colunaTexto("dsPisPadrao") << colunaTexto("dsCofinsPadrao") << colunaTexto("dsCFOPPadraoEstado", 4)
      << colunaTexto("dsCFOPPadraoFora", 4) << sn("campo_52") << sn("campo_53") << sn("campo_54");
    // Vorn Delivery
    t << bit("UsaVornDelivery") << bit("UsaComanda") << bit("CobrarServico") << inteiro("cdServico")
      << posicao("qtdCopiaDelivery", 2, 1, -1) << bit("imprimirPedido") << bit("perguntarImprimirPedido")
      << bit("CarregarUltimoPedidoDelivery") << bit("AgendaEntregaDelivery") << bit("ExibirGarcomDelivery")
      << bit("HabilitaGarcomDelivery") << bit("ExibirPrecoTotalComandaCozinha") << bit("ImprimirContaCompletaCozinha")
      << bit("SomenteAlterarPedidoQuemLancou") << bit("UsaOutroEnderecoEntrega") << bit("PerguntarSeEntregaBalcao")
      << bit("UsaOpcaoMesa") << bit("UsaOpcaoDelivery") << bit("UsaOpcaoBalcao") << textoOuNulo("dsCaminhoCatraca", 60);
    // Conf. Devolução, Atualizador de versão
    t << sn("campo_18") << sn("Campo_25") << decimal("nrVersaoBanco");
    // State consumer-invoice portal (a statement of its own); the password is kept encrypted.
    t << posicao("nrAmbienteNDG", 3, 0, 0) << senha("nrSenhaNDG", 20);
    return t;
}

// Used both to fill the index and to search it; the two sides must normalise alike or lookups
// miss.
QString chaveDaColuna(const QString& nome) { return nome.toLower(); }

} // namespace

const QList<Coluna>& colunas()
{
    // Built on the first call and never changed afterwards, so references to it and the pointers
    // coluna() returns stay valid until static objects are destroyed at exit.
    static const QList<Coluna> t = montaColunas();
    return t;
}

const Coluna* coluna(const QString& nome)
{
    // Maps each lowercased name to its position in colunas(). It is filled once, on the first
    // lookup.
    static const QHash<QString, int> indice = [] {
        QHash<QString, int> h;
        for (int i = 0; i < colunas().size(); ++i)
            h.insert(chaveDaColuna(colunas()[i].nome), i);
        return h;
    }();
    const auto it = indice.constFind(chaveDaColuna(nome));
    return it == indice.constEnd() ? nullptr : &colunas()[*it];
}

bool bitLigado(const QVariant& v)
{
    // A null bit counts as off. marcado() needs its own null test for this reason: an inverted
    // column would otherwise read null as ticked.
    if (v.isNull())
        return false;
    // Text gets its own rule because QVariant::toBool() takes nearly any non-empty text, even "N",
    // as true. Here the text "2" is off, whereas the number 2 is on.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed() == QLatin1String("1") || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return v.toBool();
}

namespace {
// Stored values compare as text; a number column's value as its number.
QString comoTexto(const Coluna& c, const QVariant& v)
{
    // Returns a null QString, which compares equal to an empty one; callers that must tell null
    // from empty look at the QVariant itself.
    if (v.isNull())
        return {};
    // Brings the forms a number may arrive in to one spelling, so it can match a code: true
    // becomes "1" and " 02" becomes "2". Text that is no whole number is passed on unchanged and
    // will normally match nothing.
    if (c.numerico) {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        bool ok = false;
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        return ok ? QString::number(n) : v.toString();
    }
    return v.toString();
}
} // namespace

bool marcado(const Coluna& c, const QVariant& valor)
{
    // Compares on and off, not the exact number, so a stored 2 ticks a box whose sim is 1. For an
    // inverted box sim is 0: a stored 0 gives off equal to off, hence ticked. Null is unticked in
    // both cases.
    if (c.numerico)
        return bitLigado(valor) == bitLigado(c.sim) && !valor.isNull();
    const QString v = comoTexto(c, valor);
    switch (c.leitura) {
    case Leitura::Igual:
        // The null test matters because a null value turns into an empty text, which would equal a
        // sim that is null or empty.
        return !valor.isNull() && v == c.sim.toString();
    case Leitura::Diferente:
        // For campo_55, sim is null and nao is "07": ticking stores null, which reads as an empty
        // text, differs from "07" and so comes back ticked. Any other text also reads as ticked.
        return v != c.nao.toString();
    case Leitura::IgualOuVazio:
        return v.isEmpty() || v == c.sim.toString();
    }
    return false;
}

bool leMarca(const QString& nome, const QVariant& valor)
{
    // A listed column that is not a check box is treated like an unlisted one and read as a bit.
    const Coluna* c = coluna(nome);
    return c && c->tipo == Tipo::Marca ? marcado(*c, valor) : bitLigado(valor);
}

int item(const Coluna& c, const QVariant& valor)
{
    const QString v = comoTexto(c, valor);
    // Codes are tried before the fallbacks, so an empty code in the list wins over itemVazio. For
    // Campo_15, with codes "0", "1", "2", itemOutro 2 and itemVazio 0, a stored "1" gives item 1,
    // null gives 0 and "9" gives 2.
    const int i = c.codigos.indexOf(v);
    if (i >= 0)
        return i;
    if ((valor.isNull() || v.isEmpty()) && c.itemVazio != -2)
        return c.itemVazio;
    return c.itemOutro;
}

// The Brazilian locale writes 1234.5 as "1.234,50"; removing the dots leaves "1234,50". Only
// thousands separators are dots at this point, so the decimal comma is untouched.
QString formataDecimal(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2).remove(QLatin1Char('.')); }

bool leDecimal(const QString& texto, double& valor)
{
    QString t = texto.trimmed();
    // A blank edit counts as a valid zero, which is why valorTexto() never rejects an empty
    // Decimal or Dinheiro.
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    // The one reader of typed numbers: "1.234,56" and "1.234" are thousands, "1,2,3" is no number.
    try {
        valor = zv::numeroDigitado(t, {});
        return true;
    } catch (const zv::Erro&) {
        // A text that is no number also leaves 0 in valor, so only the return value tells it apart
        // from a typed zero. Exceptions other than zv::Erro pass through.
        valor = 0;
        return false;
    }
}

QString texto(const Coluna& c, const QVariant& valor)
{
    switch (c.tipo) {
    case Tipo::Decimal:
        return formataDecimal(valor.isNull() ? 0.0 : valor.toDouble());
    case Tipo::Dinheiro:
        return zv::formataNumero(valor.isNull() ? 0.0 : valor.toDouble(), 2);
    case Tipo::Memo3: {
        // Splits on the bar alone and trims each part, so "a | b | c" and "a|b|c" both show as
        // three lines without stray spaces.
        QStringList partes = valor.toString().split(QLatin1Char('|'));
        for (QString& p : partes)
            p = p.trimmed();
        return valor.toString().isEmpty() ? QString() : partes.join(QLatin1Char('\n'));
    }
    case Tipo::Senha:
    case Tipo::Imagem:
        return {};
    default:
        // padrao replaces null only; a stored empty text is shown as empty.
        return valor.isNull() ? c.padrao : valor.toString();
    }
}

QVariant valorMarca(const Coluna& c, bool m)
{
    // The null returned below carries a type, int or QString, so it is still a valid QVariant that
    // means "write null". An invalid one is reserved for valorItem(), where it means "do not
    // write".
    const QVariant v = m ? c.sim : c.nao;
    if (v.isNull())
        return c.numerico ? QVariant(QMetaType::fromType<int>()) : QVariant(QMetaType::fromType<QString>());
    return v;
}

QVariant valorItem(const Coluna& c, int i)
{
    // Covers -1 for no choice as well as any index past the end. Callers must tell the two results
    // apart with isValid(), because isNull() is true for both the invalid QVariant and the typed
    // null.
    if (i < 0 || i >= c.codigos.size()) {
        if (c.mantemSemEscolha)
            return {};
        return c.numerico ? QVariant(QMetaType::fromType<int>()) : QVariant(QMetaType::fromType<QString>());
    }
    const QString& codigo = c.codigos[i];
    if (codigo.isNull())
        return c.numerico ? QVariant(QMetaType::fromType<int>()) : QVariant(QMetaType::fromType<QString>());
    // Stores an int for number columns: item 2 of idToken has the code "3" and is written as 3.
    if (c.numerico)
        return codigo.toInt();
    return codigo;
}

QVariant valorTexto(const Coluna& c, const QString& t)
{
    switch (c.tipo) {
    case Tipo::Inteiro: {
        const QString s = t.trimmed();
        // An empty whole number is stored as null, not 0, whatever nuloSeVazio says, so texto()
        // can show padrao again.
        if (s.isEmpty())
            return QVariant(QMetaType::fromType<int>());
        bool ok = false;
        // toInt() accepts no thousands separator and fails outside the int range, so "1.000" and
        // "3000000000" both end in the exception below.
        const int n = s.toInt(&ok);
        if (!ok)
            throw zv::Erro(QStringLiteral("'%1' não é um número inteiro válido.").arg(s));
        return n;
    }
    case Tipo::Decimal:
    case Tipo::Dinheiro: {
        double v = 0;
        if (!leDecimal(t, v))
            throw zv::Erro(QStringLiteral("'%1' não é um valor numérico válido.").arg(t.trimmed()));
        if (c.tipo == Tipo::Dinheiro)
            return zv::Currency::deDouble(v).paraVariant();
        return v;
    }
    case Tipo::Memo3: {
        QStringList linhas = t.split(QLatin1Char('\n'));
        // Pads to three parts so that the stored text has both bars: "a" and "b" become "a | b |
        // ". Lines after the third are dropped by mid().
        while (linhas.size() < 3)
            linhas << QString();
        return linhas.mid(0, 3).join(QStringLiteral(" | "));
    }
    case Tipo::Digitos: {
        QString d;
        for (QChar ch : t)
            if (ch.isDigit())
                d += ch;
        // The cut comes after the filter, so punctuation does not use up width: "12.345-678" in
        // dsCEP gives "12345678", all eight digits.
        return c.largura > 0 ? d.left(c.largura) : d;
    }
    default: {
        // Senha columns arrive here too, and an empty edit yields an empty text; a caller that
        // wants to keep the stored secret must skip the write itself. Longer text is cut to
        // largura without an error, and spaces are kept because nothing is trimmed.
        if (c.nuloSeVazio && t.isEmpty())
            return QVariant(QMetaType::fromType<QString>());
        return c.largura > 0 ? t.left(c.largura) : t;
    }
    }
}

} // namespace zv::configuracao
