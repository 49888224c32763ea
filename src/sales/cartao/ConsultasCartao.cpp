#include "sales/cartao/ConsultasCartao.h"

#include "domain/cartao/DAOAdmCartao.h"
#include "domain/cartao/DAOCartao.h"
#include "platform/core/Pastas.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Mensagens.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>

namespace zv::vendas {

namespace {

// Log.txt of the names the registry does not know, in the workstation folder.
void registraNomeDesconhecido(const QString& nome)
{
    // Each entry is appended as a dated separator line followed by the name. If the file cannot be
    // opened, the entry is dropped silently, so a logging failure does not keep the clerk from
    // seeing the warning.
    QFile f(QDir(zv::pastas::estacao()).filePath(QStringLiteral("Log.txt")));
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream s(&f);
    s << "--------------" << QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy - hh:mm")) << "\n"
      << nome << "\n";
}

const QString& textoSuporte()
{
    // Built on the first call and kept for the life of the program, which is why a reference can
    // be returned.
    static const QString t = u8("Entre em contato com o suporte técnico e informe esta ocorrência. "
                               "Escolha o cartão do cadastro para continuar.");
    return t;
}

} // namespace

// The name variants are decided by the domain store, so what is listed here follows that store's
// rules.
QStringList TConsultaCartao::nomesNoCadastro(const QString& nomeRede) { return TDAOCartao::nomesNoRegistro(nomeRede); }

// A blank name skips the database search and takes the same path as an unknown one: log entry,
// warning, empty result. The method blocks on message boxes, so it belongs in interactive code
// only.
std::optional<int> TConsultaCartao::getCodigoCartao(const QSqlDatabase& db, const QString& nomeRede)
{
    if (!nomeRede.trimmed().isEmpty())
        if (const auto codigo = TDAOCartao::codigoPorNomeRede(db, nomeRede))
            return codigo;
    registraNomeDesconhecido(nomeRede);
    zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, textoSuporte(),
                           u8("O cartão ") + nomeRede + u8(", não localizdo no banco de dados."));
    // An empty registry gets a second message, because the advice to choose a card from the
    // registry cannot be followed when it has no cards.
    if (TDAOCartao::bandeiras(db).isEmpty())
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, textoSuporte(), u8("Cartões não cadastrados no banco de dados."));
    return std::nullopt;
}

// Expects a registry code, such as the one getCodigoCartao answers, and not a brand code reported
// by the card client.
zv::Currency TConsultaCartao::getTaxaAdministracao(const QSqlDatabase& db, int codigoCartao, const QString& tipoPagamento,
                                                   int qtdParcelas)
{
    return TDAOCartao::taxaAdministracao(db, codigoCartao, tipoPagamento, qtdParcelas);
}

// The transaction type is a number here, while TCartao keeps it as text, so a caller holding a
// TCartao has to convert it first.
int TConsultaCartao::getQtdDiasCadastro(const QSqlDatabase& db, int codigoCartao, int tipoTransacao)
{
    return TDAOCartao::prazoRecebimento(db, codigoCartao, tipoTransacao);
}

QString TConsultaCartao::getCnpjCartao(const QSqlDatabase& db, int codigoCartao) { return TDAOCartao::cnpjCartao(db, codigoCartao); }

bool TConsultaCartao::isTEF(const QSqlDatabase& db, int codigoCartao) { return TDAOCartao::isTEF(db, codigoCartao); }

// The name must match a table entry exactly once trimmed and upper-cased: " visa " gives 01, but
// "VISA ELECTRON" is not in the table and gives 99. Several names share a code, as CIELO, VISANET
// and VISA do with 01, so the code cannot be turned back into a name.
QString TConsultaCartao::getTband(const QString& nomeCartao)
{
    static const QHash<QString, QString> tabela = {
        {u8("CIELO"), u8("01")}, {u8("VISANET"), u8("01")}, {u8("VISA"), u8("01")},
        {u8("REDE"), u8("02")}, {u8("REDECARD"), u8("02")}, {u8("MASTERCARD"), u8("02")}, {u8("USEREDE"), u8("02")},
        {u8("AMERICAN EXPRESS"), u8("03")}, {u8("AMERICAN"), u8("03")}, {u8("AMEX"), u8("03")},
        {u8("SOROCRED"), u8("04")}, {u8("DINERSCLUB"), u8("05")}, {u8("ELO"), u8("06")},
        {u8("HIPERCARD"), u8("07")}, {u8("HIPER"), u8("07")}, {u8("AURA"), u8("08")}, {u8("CABAL"), u8("09")},
    };
    return tabela.value(nomeCartao.trimmed().toUpper(), u8("99"));
}

// The comparison is exact: "BA" answers true, while "ba" or a value with spaces answers false.
bool TConsultaCartao::isObrigadoGrupoCartao(const QString& uf) { return uf == QLatin1String("BA"); }

// Turns the reported transaction type into the payment kind text. "11" and "12" are the two
// instalment kinds, "20" to "25" are debit, and whatever remains counts as credit, including
// listed types such as "13" or "30".
QString TConsultaCartao::getTipoPagamentoCartao(const QString& tipoRetornado)
{
    bool ok = false;
    int tipo = tipoRetornado.trimmed().toInt(&ok);
    // Empty or non-numeric text is treated as type 10, which matches none of the cases below and
    // so ends as credit.
    if (!ok)
        tipo = 10;
    if (tipo == 11)
        return u8("Parc. Loja");
    if (tipo == 12)
        return u8("Parc. ADM");
    if (tipo >= 20 && tipo <= 25)
        return u8("Débito");
    return u8("Crédito Vencimento");
}

// Groups the types exactly as getTipoPagamentoCartao does, but answers a number: "11" gives 3,
// "12" gives 4, "21" gives 2 and "10" gives 1. A change to the ranges in one method has to be made
// in the other, or the text and the code of the same card will disagree.
int TConsultaCartao::getCodigoTipoCartao(const TCartao& cartao)
{
    bool ok = false;
    int tipo = cartao.tipoTransacao.trimmed().toInt(&ok);
    // The value -1 lies outside the ranges tested below, so an unreadable type ends as 1, the
    // credit code.
    if (!ok)
        tipo = -1;
    if (tipo == 11)
        return 3;
    if (tipo == 12)
        return 4;
    if (tipo >= 20 && tipo <= 25)
        return 2;
    return 1;
}

// Gives the long description of the card's transaction type. A type that is not a number or not in
// the table, such as "15", falls back to the payment kind already stored in the card.
QString TConsultaCartao::DescricaoTipoTransacao(const TCartao& cartao)
{
    static const QHash<int, QString> tabela = {
        {0, u8("Administrativas – Outras (Reimpressão, Iniciação de Terminal etc.)")},
        {1, u8("Administrativa – Fechamento/Transmissão de Lote")},
        {10, u8("Cartão de Crédito à Vista")},
        {11, u8("Cartão de Crédito Parcelado pelo Estabelecimento")},
        {12, u8("Cartão de Crédito Parcelado pela Administradora")},
        {13, u8("Pré-Autorização com Cartão de Crédito")},
        {20, u8("Cartão de Débito à Vista")},
        {21, u8("Cartão de Débito Pré-Datado")},
        {22, u8("Cartão de Débito Parcelada")},
        {23, u8("Cartão de Débito à Vista Forçada")},
        {24, u8("Cartão de Débito Pré-Datado Forçada")},
        {25, u8("Cartão de Débito Pré-Datado sem Garantia")},
        {30, u8("Outros Cartões")},
        {40, u8("CDC")},
        {41, u8("Consulta CDC")},
        {50, u8("Convênio")},
        {60, u8("Voucher")},
        {70, u8("Consulta Cheque")},
        {71, u8("Garantia de Cheque")},
        {99, u8("Outras")},
    };
    bool ok = false;
    const int tipo = cartao.tipoTransacao.trimmed().toInt(&ok);
    // The ok test matters because toInt answers 0 on failure and 0 is a real key: without it, a
    // card with an empty type would be described as an administrative transaction.
    if (ok && tabela.contains(tipo))
        return tabela.value(tipo);
    return cartao.TipoPagamentoSistema;
}

// The code is compared as text, so its leading zeros count: "00001" finds CIELO but "1" finds
// nothing. The first digit matters too, since "00131" is PAGSIMPLES and "20131" is GOODCARD.
// Surrounding spaces are ignored, and an unknown code gives an empty string, which the caller has
// to handle.
QString TConsultaCartao::buscarNomeRedePeloCodigoBandeira(const QString& codigoRetornado)
{
    // The lambda runs once, on the first call, and later calls reuse the finished table.
    static const QHash<QString, QString> tabela = [] {
        const std::initializer_list<std::pair<const char*, const char*>> codigos = {
        {"00001", "CIELO"}, {"10002", "CIELO"}, {"20002", "CIELO"}, {"10001", "TICKET"}, {"10024", "TICKET"},
        {"10025", "TICKET"}, {"10026", "TICKET"}, {"10027", "TICKET"}, {"10054", "TICKET"}, {"20001", "MAESTRO"},
        {"00002", "MASTERCARD"}, {"00003", "DINERS"}, {"10003", "SODEXO"}, {"10028", "SODEXO"}, {"10029", "SODEXO"},
        {"10030", "SODEXO"}, {"10031", "SODEXO"}, {"10032", "SODEXO"}, {"10033", "SODEXO"}, {"20003", "CABAL"},
        {"10012", "CABAL"}, {"20012", "CABAL"}, {"00030", "CABAL"}, {"00004", "AMEX"}, {"10004", "NUTRICASH"},
        {"10053", "NUTRICASH"}, {"00005", "SOLO"}, {"10005", "GREENCARD"}, {"00006", "SIDECARD"},
        {"10006", "PLANVALE"}, {"10051", "PLANVALE"}, {"10071", "PLANVALE"}, {"10072", "PLANVALE"},
        {"10073", "PLANVALE"}, {"10074", "PLANVALE"}, {"10075", "PLANVALE"}, {"00007", "PRIVATE LABEL"},
        {"20007", "PRIVATE LABEL"}, {"10007", "BANQUET"}, {"00008", "REDESHOP"}, {"10008", "VEROCHEQUE"},
        {"10090", "VEROCHEQUE"}, {"00009", "PAO DE AÇUCAR"}, {"10009", "SAPORE"}, {"00010", "FININVEST"},
        {"10010", "BNB CLUBE"}, {"00011", "JCB"}, {"10011", "VALECARD"}, {"10055", "VALECARD"},
        {"00012", "HIPERCARD"}, {"20037", "HIPERCARD"}, {"00013", "AURA"}, {"10013", "ELO"}, {"20013", "ELO"},
        {"00031", "ELO"}, {"00032", "ELO"}, {"10082", "ELO"}, {"00014", "LOSANGO"}, {"00015", "SOROCRED"},
        {"10037", "SOROCRED"}, {"20071", "SOROCRED"}, {"10015", "GOODCARD"}, {"00130", "GOODCARD"},
        {"20131", "GOODCARD"}, {"10132", "GOODCARD"}, {"10133", "GOODCARD"}, {"10134", "GOODCARD"},
        {"10135", "GOODCARD"}, {"10016", "POLICARD"}, {"00033", "POLICARD"}, {"20034", "POLICARD"},
        {"10017", "CARDSYSTEM"}, {"10018", "BONUS CBA"}, {"10019", "ALELO"}, {"10021", "ALELO"}, {"10022", "ALELO"},
        {"10023", "ALELO"}, {"10020", "BANESECARD"}, {"00035", "BANESECARD"}, {"20036", "BANESECARD"},
        {"00091", "BANESECARD"}, {"20092", "BANESECARD"}, {"00038", "CETELEM"}, {"10039", "VALEMULTI"},
        {"10040", "VALEFROTA"}, {"00041", "SICREDI"}, {"20042", "SICREDI"}, {"00043", "COOPERCRED"},
        {"10044", "COOPERCRED"}, {"10056", "COOPERCRED"}, {"20132", "COOPERCRED"}, {"10137", "COOPERCRED"},
        {"10138", "COOPERCRED"}, {"00045", "A VISTA"}, {"10046", "VALEFACIL"}, {"10047", "VR"}, {"10048", "VR"},
        {"10049", "VR"}, {"10050", "VR"}, {"10070", "VR"}, {"10083", "VR"}, {"10052", "BANRISUL"},
        {"00084", "BANRISUL"}, {"20085", "BANRISUL"}, {"00057", "CREDISYSTEM"}, {"00058", "BAMPARA"},
        {"00059", "BAMPARA"}, {"00060", "AMAZONCARD"}, {"00061", "YAMADA"}, {"00062", "GOIASCARD"},
        {"00063", "CREDPAR"}, {"00064", "BOTICARIO"}, {"00065", "ASCARD"}, {"00066", "JETPAR"},
        {"00067", "MAXXCARD"}, {"00068", "GARANTIDO"}, {"00069", "AMAZON PRIME"}, {"00070", "CREDZ"},
        {"00071", "CREDISHOP"}, {"20072", "MAXXICARD"}, {"20073", "MAXXICARD"}, {"20074", "MAXXICARD"},
        {"20075", "MAXXICARD"}, {"00073", "LIBERCARD"}, {"10077", "LIBERCARD"}, {"10076", "PEELA"},
        {"00078", "PEELA"}, {"10079", "UP"}, {"10080", "UP"}, {"10081", "UP"}, {"00086", "VERDECARD"},
        {"00087", "REFEISUL"}, {"10088", "REFEISUL"}, {"10089", "REFEISUL"}, {"00090", "CALCARD"},
        {"00093", "TRICARD"}, {"00094", "TRICARD"}, {"00095", "APOLO CARD"}, {"00096", "GLOBAL COOPER"},
        {"00097", "PRA TI"}, {"00098", "SUPERCARD"}, {"00099", "QUALITA CARD"}, {"10100", "QUALITA CARD"},
        {"00101", "TECBIZ"}, {"00102", "TODO"}, {"10103", "TODO"}, {"00104", "VECELL CARD"}, {"00105", "MAXXVAN"},
        {"20106", "MAXXVAN"}, {"00107", "ACCENTIV"}, {"00108", "ASPEB"}, {"00109", "VALE EXPRESSS"},
        {"10110", "VALE EXPRESSS"}, {"20111", "VALE EXPRESSS"}, {"10112", "GOLDICARD"}, {"10113", "FLEETCARD"},
        {"10152", "FLEETCARD"}, {"00114", "DAYCARD"}, {"20115", "DAYCARD"}, {"10116", "HUBPREPAID"},
        {"10117", "FLEXFROTA"}, {"00118", "RVCARDS"}, {"00119", "LEADER"}, {"20120", "CONVENIO FACIL"},
        {"00121", "TELENET"}, {"10122", "TELENET"}, {"10123", "TELENET"}, {"00124", "TICKETLOG"},
        {"10125", "TICKETLOG"}, {"20126", "TICKETLOG"}, {"00127", "SOFTNEX"}, {"20128", "SOFTNEX"},
        {"10129", "SOFTNEX"}, {"10136", "VELOE"}, {"10139", "WIZEO"}, {"00131", "PAGSIMPLES"}, {"00132", "ICARDS"},
        {"00137", "FORTBRASIL"}, {"00138", "VOXCRED"}, {"00140", "BORBANET"}, {"00141", "VEGASCARD"},
        {"20133", "VEGASCARD"}, {"10159", "VEGASCARD"}, {"10140", "BEN VISAVALE"}, {"10141", "BEN VISAVALE"},
        {"10142", "ABRAPETITE"}, {"10143", "AVANCARD"}, {"00142", "BIGCARD"}, {"10144", "BIQ"},
        {"00143", "BONUSCRED"}, {"10145", "BONUSCRED"}, {"00144", "BRASILCARD"}, {"10146", "BRASILCARD"},
        {"00145", "CONVENIOS CARD"}, {"10147", "CONVENIOS CARD"}, {"00146", "COOPERCARD"}, {"10148", "COOPERCARD"},
        {"10149", "CREDIALIMENTACAO"}, {"00147", "DIAMANTECARD"}, {"10150", "EUCARD"}, {"10151", "FACECARD"},
        {"00148", "FORTCARD"}, {"00149", "JETCARD"}, {"10153", "LECARD"}, {"10154", "NUTRICARD"},
        {"00150", "ONECARD"}, {"00151", "PERSONALCARD"}, {"10155", "SENFF"}, {"10156", "SINDPLUS"},
        {"00152", "SYSTEMFARMA"}, {"10157", "USECRED"}, {"10158", "VALESOP"}, {"10160", "VSCARD"}, {"00153", "LIV"},
        {"20134", "LIV"}, {"10161", "ROTACARD"}
        };
        QHash<QString, QString> h;
        // Inserting replaces an existing key, so if a code were listed twice the later pair would
        // win. Names are read as UTF-8 because the list contains accented letters, as in "PAO DE
        // AÇUCAR"; the codes are plain digits.
        for (const auto& [codigo, nome] : codigos)
            h.insert(QString::fromLatin1(codigo), QString::fromUtf8(nome));
        return h;
    }();
    return tabela.value(codigoRetornado.trimmed());
}

// Keeps only name and code of each administrator, in the order the store delivers them. The list
// is empty when there is no active administrator.
QList<TOpcaoCartao> TConsultaCartao::administradoras(const QSqlDatabase& db)
{
    QList<TOpcaoCartao> lista;
    for (const auto& a : TDAOAdmCartao::administradorasAtivas(db))
        lista.append({a.nmPessoa, a.cdPessoa});
    return lista;
}

// The administrator code is the codigo of an entry from administradoras, which makes this the
// second step of a two-step choice.
QList<TOpcaoCartao> TConsultaCartao::cartoesDaAdministradora(const QSqlDatabase& db, int cdAdministradora)
{
    QList<TOpcaoCartao> lista;
    for (const auto& c : TDAOCartao::bandeirasDaAdministradora(db, cdAdministradora))
        lista.append({c.nmPessoa, c.cdPessoa});
    return lista;
}

// Names are upper-cased here, unlike in the two lists above, so a name taken from this list may
// differ in case from the same card's name in cartoesDaAdministradora.
QList<TOpcaoCartao> TConsultaCartao::todosOsCartoes(const QSqlDatabase& db)
{
    QList<TOpcaoCartao> lista;
    for (const auto& c : TDAOCartao::bandeiras(db))
        lista.append({c.nmPessoa.toUpper(), c.cdPessoa});
    return lista;
}

} // namespace zv::vendas
