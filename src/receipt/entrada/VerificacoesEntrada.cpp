/*
 * Runs the checks on a goods receipt: CFOPs, batches, totals, tax sums, PIS/COFINS CST, duplicate
 * number and access key. The functions keep no receipt state between calls; they work from the
 * values passed in, read through ConexaoAtual() and talk to the user through zv::mensagens(). Most
 * answer with a bool, while the duplicate check, the access key check and the CST check also hand
 * something back through an output argument. The CFOP checks share the helpers of the anonymous
 * namespace, and MontaCSTPisCofins takes its configured default only if ListaCSTPisCofins offers
 * it. The rest are small lookups and the number formatting the messages need.
 */
#include "receipt/entrada/VerificacoesEntrada.h"

#include "domain/entrada/NEGEntrada.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Configuracao.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/NEGCFOP.h"

#include <QSet>
#include <cmath>

namespace zv::recebimento {

namespace {

// Closes the messages of Verificar_TotaisFiscais; the leading breaks set it apart from the
// sentence before it.
const QString AvisoSped = QStringLiteral("\r\rVocê poderá ter problemas na hora de gerar os SPED Fiscal e SPED Pis Cofins");

// Looks at the first digit alone, so "1" or "3abc" passes here; whether the code exists is a
// separate lookup in TNEGCFOP. An empty text gives false.
bool cfopDeEntrada(const QString& cfop)
{
    return cfop.startsWith(QLatin1Char('1')) || cfop.startsWith(QLatin1Char('2')) || cfop.startsWith(QLatin1Char('3'));
}

// A CFOP against the supplier's state: "2" inside the store's state, "1" outside it.
bool cfopContraUf(const QString& cfop, const QString& ufFornecedor, const QString& ufLoja)
{
    // With no supplier state there is nothing to compare, so the CFOP is not held against it.
    if (ufFornecedor.isEmpty())
        return false;
    // Case is ignored, so "sp" and "SP" are one state: 2102 then contradicts it and 1102 does not.
    // With two different states the answers swap. A CFOP starting with 3 matches neither test and
    // is accepted for any state.
    const bool mesmaUf = ufFornecedor.compare(ufLoja, Qt::CaseInsensitive) == 0;
    return (mesmaUf && cfop.startsWith(QLatin1Char('2'))) || (!mesmaUf && cfop.startsWith(QLatin1Char('1')));
}

// Rounds to the nearest cent, halves away from zero. Amounts are passed through it before they are
// compared or shown, so that both sides carry the same precision.
double duasCasasVerificacao(double v) { return std::round(v * 100) / 100; }

// Gives 0 when the text is not a number. A caller for which 0 and "not a number" differ must pass
// `ok`.
int inteiroDoTexto(const QString& texto, bool* ok = nullptr) { return texto.trimmed().toInt(ok); }

} // namespace

bool AceitaLucroNegativo() { return ConfiguracaoLoja().atual()->entradaAceitaLucroNegativo(); }
bool SemConferirTotalXML() { return ConfiguracaoLoja().atual()->entradaSemConferirTotalXML(); }
bool ConfereMargemDoTipo(int tipo) { return tipo == 0 || tipo == 1; }

// Works out the margin from price and cost only when the cost is above zero; otherwise it returns
// the stored margin, rounded to cents.
double MargemDaLinha(zv::Currency preco, zv::Currency custoFinal, double margemGuardada)
{
    if (custoFinal <= zv::Currency())
        return duasCasasVerificacao(margemGuardada);
    // calcValorMargem needs a variable for this argument; its content is not used here, only the
    // returned margin is.
    double valor = 0;
    return TNEGProduto::calcValorMargem(2, preco, custoFinal, {}, {}, valor);
}
bool AcrescimoNaEntrada() { return InstalacaoListada(QStringLiteral("ENTRADA"), QStringLiteral("Acrescimo"), EstadoLogin().flagEmpresa); }

QString UfDaPessoa(int cdPessoa)
{
    return zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT dsUf FROM Endereco WHERE cdPessoa = :cd"), {{"cd", cdPessoa}})
        .toString();
}

// Walks the product's batches and compares in code instead of in the WHERE clause, so the match
// follows QString equality: case and surrounding spaces count, whatever the column's collation.
// The walk stops at the first match.
bool LoteCadastrado(int cdProduto, const QString& nrLote)
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT nrLote FROM IteLote WHERE cdProduto = :cd"));
    q.executa({{"cd", cdProduto}});
    while (q.proxima())
        if (q.valor(0).toString() == nrLote)
            return true;
    return false;
}

// Fills only the fields with a leading underscore. The "after" fields stay at 0 until the caller
// sets them.
std::optional<ProdutoAntesDepois> PrecosAntes(int cdProduto)
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT cdProduto, nmProduto, dsReferencia, vlAtacado, vlPreco, vlCompra, nrMarkup_V, "
                                                      "nrMarkup_A FROM Produto WHERE cdProduto = :cd"));
    q.executa({{"cd", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    // Prices and markups are brought to cents here, so a later comparison with typed values is not
    // upset by further decimals in the table.
    const auto dois = [](const QVariant& v) { return duasCasasVerificacao(v.toDouble()); };
    // The indexes follow the column order of the SELECT, where the V markup comes before the A
    // markup. Changing one means changing the other.
    ProdutoAntesDepois p;
    p.cdProduto = q.valor(0).toInt();
    p.nmProduto = q.valor(1).toString();
    p.dsReferencia = q.valor(2).toString();
    p._vlAtacado = dois(q.valor(3));
    p._vlPreco = dois(q.valor(4));
    p._vlCompra = dois(q.valor(5));
    p._MarkupV = dois(q.valor(6));
    p._MarkupA = dois(q.valor(7));
    return p;
}

// Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 shows as "0,3", 10.0 as
// "10" and 2.5 as "2,5".
QString numeroCurto(double v)
{
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Stops at the first failure, so the user sees one message at a time. The order matters: entry
// kind, first digit, length, blank, CFOP table, items and last the supplier's state.
bool ConfereCFOP(int tipo, const QString& cfop, const QList<CfopItem>& itens, const QString& ufFornecedor, const LojaEntrada& loja)
{
    auto& m = zv::mensagens();
    // Kinds 1 and 4 are not checked at all, and kind 6 only when the store generates SPED.
    if (tipo == 1 || tipo == 4 || (tipo == 6 && !loja.geraSped))
        return true;
    const QString c = cfop.trimmed();
    if (!c.isEmpty() && !cfopDeEntrada(c)) {
        m.avisa(QStringLiteral("Este CFOP não é correto para a contabilidade fiscal. Contate com o setor fiscal da empresa e verifique o "
                               "CFOP correto para dar entrada em uma Nota Fiscal!"));
        return false;
    }
    // For kind 0 an empty field is refused here and does not reach the question below, which
    // leaves that choice to the other kinds.
    if (tipo == 0 && cfop.size() < 3) {
        m.avisa(QStringLiteral("O campo CFOP não esta preenchido corretamente, ou o CFOP não é válido!"));
        return false;
    }
    // The question asks whether to fill in the field first, hence the negation: Yes returns false
    // and sends the user back, No returns true. A No also ends the check, so the items and the
    // state are not looked at.
    if (c.isEmpty())
        return !m.pergunta(QStringLiteral("O setor fiscal da empresa vai ficar com erro na hora de gerar as informaçôes para o FISCO. "
                                          "Deseja preencher este campo antes de confirmar o lançamento?"),
                           QStringLiteral("Confirmação"));
    if (!zv::cadprodutos::TNEGCFOP::existe(c)) {
        m.avisa(QStringLiteral("O CFOP digitado acima não consta na base de dados."));
        return false;
    }
    // A blank item CFOP fails the first-digit test and is refused like an unknown one. The message
    // names the first bad row only. Item CFOPs are not compared with the supplier's state here;
    // that test takes the header's.
    for (const auto& [linha, cfopItem] : itens)
        if (!cfopDeEntrada(cfopItem.trimmed()) || !zv::cadprodutos::TNEGCFOP::existe(cfopItem.trimmed())) {
            m.avisa(QStringLiteral("O CFOP do produto[%1] não consta na base de dados.").arg(linha));
            return false;
        }
    if (cfopContraUf(c, ufFornecedor, loja.dsUf)) {
        m.avisa(QStringLiteral("CFOP não corresponde a UF do fornecedor."));
        return false;
    }
    return true;
}

// Unlike ConfereCFOP, it goes through the tests without stopping, so one code can bring two
// messages: an unregistered 6999 is reported both as unknown and as an exit CFOP. A blank field
// returns false silently.
bool ValidaCFOP(const QString& cfop, const QString& ufFornecedor, const QString& ufLoja)
{
    const QString c = cfop.trimmed();
    if (c.isEmpty())
        return false;
    auto& m = zv::mensagens();
    bool valido = true;
    if (!zv::cadprodutos::TNEGCFOP::existe(c)) {
        m.avisa(QStringLiteral("CFOP não encontrado. Acesse Cadastros>Parâmetros>CFOP>Opção Novo para realizar o cadastro."));
        valido = false;
    }
    // The exit CFOPs: 5 inside the state, 6 to another state, 7 abroad.
    if (c.startsWith(QLatin1Char('5')) || c.startsWith(QLatin1Char('6')) || c.startsWith(QLatin1Char('7'))) {
        m.avisa(QStringLiteral("Não é permitido usar CFOPs de saídas na entrada de produtos."));
        valido = false;
    }
    if (cfopContraUf(c, ufFornecedor, ufLoja)) {
        m.avisa(QStringLiteral("CFOP não corresponde a UF do fornecedor."));
        valido = false;
    }
    return valido;
}

// The set is built on the first call and reused afterwards. Codes must match whole, apart from
// outer spaces, so "1910" is found and "1.910" is not.
bool MostraNaoAlterarEstoque(const QString& cfop)
{
    static const QSet<QString> cfops = {
        QStringLiteral("1117"), QStringLiteral("1122"), QStringLiteral("1124"), QStringLiteral("1125"), QStringLiteral("1152"),
        QStringLiteral("1551"), QStringLiteral("1556"), QStringLiteral("1653"), QStringLiteral("1910"), QStringLiteral("1912"),
        QStringLiteral("1916"), QStringLiteral("1922"), QStringLiteral("1923"), QStringLiteral("1925"), QStringLiteral("1929"),
        QStringLiteral("1949"), QStringLiteral("2117"), QStringLiteral("2121"), QStringLiteral("2122"), QStringLiteral("2124"),
        QStringLiteral("2125"), QStringLiteral("2152"), QStringLiteral("2551"), QStringLiteral("2556"), QStringLiteral("2653"),
        QStringLiteral("2903"), QStringLiteral("2910"), QStringLiteral("2912"), QStringLiteral("2916"), QStringLiteral("2922"),
        QStringLiteral("2923"), QStringLiteral("2925"), QStringLiteral("2929"), QStringLiteral("2949"), QStringLiteral("5156")};
    return cfops.contains(cfop.trimmed());
}

// Starts from the batches: a product present only in the grid is not examined, and a product with
// batches but no grid row counts as quantity 0. The first mismatch, in order of product code, is
// shown and ends the check.
bool Verificar_QtdLotes(const std::map<QString, double>& lotes, const std::map<QString, double>& grade)
{
    for (const auto& [codigo, nosLotes] : lotes) {
        const auto g = grade.find(codigo);
        const double naEntrada = g == grade.end() ? 0 : g->second;
        // Comparing the two-decimal texts avoids false differences between doubles: a batch sum of
        // 0.1 + 0.2 and a grid value of 0.3 both become "0.30".
        if (QString::number(duasCasasVerificacao(naEntrada), 'f', 2) == QString::number(duasCasasVerificacao(nosLotes), 'f', 2))
            continue;
        // The message shows the unrounded quantities, through numeroCurto, so a difference in
        // later decimals stays visible.
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Erro na quantidade dos lotes do produto de código ") + codigo + QStringLiteral("\r\n")
                                   + QStringLiteral("Quantidade do produto na entrada: ") + numeroCurto(naEntrada) + QStringLiteral("\r\n")
                                   + QStringLiteral("Quantidade do produto nos lotes: ") + numeroCurto(nosLotes),
                               QStringLiteral("Produto ") + codigo);
        return false;
    }
    return true;
}

// Asks at most one question. If the invoice total differs, the user's answer is the result and the
// products total is not compared with the items.
bool Verificar_TotaisDigitados(const TotaisEntrada& t)
{
    // Built from text so that the limit is an exact decimal rather than a converted double.
    const zv::Currency tolerancia = zv::Currency::deTexto(QStringLiteral("0,30"));
    zv::Currency calculado = t.produtos + t.icmsST + t.despesas + t.ipi + t.seguro;
    if (t.tpFrete == 1 || t.tpFrete == 2)
        calculado = calculado + t.frete;
    // The larger value comes first so the difference is not negative. The limit itself is
    // accepted: products 90,00 plus IPI 10,00 against a total of 100,30 passes, while 100,31
    // raises the question.
    const auto difere = [&](zv::Currency a, zv::Currency b) { return (a > b ? a - b : b - a) > tolerancia; };
    if (difere(t.total, calculado))
        return zv::mensagens().pergunta(QStringLiteral("O valor total da nota difere dos valores totais digitados. Deseja prosseguir?"));
    if (difere(t.produtos, t.itens))
        return zv::mensagens().pergunta(
            QStringLiteral("O valor total dos produtos difere do somatório dos itens digitados. Deseja prosseguir?"));
    return true;
}

// Goes through every comparison and may show several messages in a row; none of them stops the
// receipt. A blank CFOP or tpEmpresa "S" skips the whole check.
void Verificar_TotaisFiscais(const FiscaisEntrada& f)
{
    if (f.cfop.trimmed().isEmpty() || f.tpEmpresa == QLatin1String("S"))
        return;
    auto& m = zv::mensagens();
    // Shared by the header and item comparisons. `abre` and `meio` are the message parts around
    // the typed text, and the item sum closes the parenthesis. They come as plain char literals
    // with accents, so they must be read as UTF-8.
    const auto compara = [&](zv::Currency cabecalho, const QString& texto, double soma, const char* abre, const char* meio) {
        // A header value of zero or less is taken as not filled in, and no difference is reported
        // for it.
        if (!(cabecalho > zv::Currency()))
            return;
        const double a = duasCasasVerificacao(cabecalho.paraDouble()), b = duasCasasVerificacao(soma);
        // Two cents are allowed. The tiny extra absorbs binary error: 1.02 - 1.00 comes out
        // slightly above 0.02 and would otherwise warn.
        if (std::abs(a - b) <= 0.02 + 1e-9)
            return;
        m.informa(QString::fromUtf8(abre) + texto + QString::fromUtf8(meio) + zv::formataNumero(b, 2)
                  + QStringLiteral(").") + AvisoSped);
    };
    compara(f.bcICMS, f.txtBcICMS, f.somaBase, "Existe uma difereça entre a base de cálculo do ICMS(",
            ") , com o somatório das bases de cálculo de cada produto da grade(");
    // A zero base is skipped by `compara`, so an ICMS amount without a base has to be caught on
    // its own. The same pattern is repeated for the ICMS ST below.
    if (f.vlICMS > zv::Currency() && f.bcICMS.ehZero())
        m.informa(QStringLiteral("Foi digitado uma valor para o ICMS maior que zero, só que a base de cálculo do ICMS está com zero") + AvisoSped);
    compara(f.vlICMS, f.txtICMS, f.somaIcms, "Existe uma diferença entre o valor do ICMS digitado(",
            ") , com o somatório do valor do ICMS de cada produto da grade(");
    if (f.vlICMSST > zv::Currency() && f.bcICMSST.ehZero())
        m.informa(QStringLiteral("Foi digitado uma valor para o ICMS SUBSTITUTO maior que zero, mas a base de cálculo do ICMS SUBSTITUO "
                                 "está com zero")
                  + AvisoSped);
    compara(f.vlICMSST, f.txtICMSST, f.somaST, "Existe uma diferença entre o valor do ICMS SUBSTITUTO digitado(",
            ") , com o somatório do valor do ICMS SUBSTITUTO de cada produto da grade(");
    compara(f.vlIPI, f.txtIPI, f.somaIPI, "Existe uma diferença entre o total do IPI(",
            ") , com o somatório das bases de cálculo do IPI de cada produto da grade(");
    // The products total is compared only for models other than 55.
    if (f.modelo != QLatin1String("55"))
        compara(f.produtos, f.txtProdutos, f.somaProdutos, "Existe uma diferença entre o valor total dos produtos(",
                ") , com o somatorio dos valores cada produto da grade(");
}

// Returns at the first broken rule and writes its text to `mensagem`, which the caller must show;
// on success `mensagem` is left as it was. The rules run in order: person, CFOP, the product's
// NCM, then the PIS and COFINS codes registered for that NCM. Regimes other than "R" and kind 1
// pass without any lookup.
bool validarCSTPisCofins(int tipo, const QString& tpEmpresa, int cdProduto, const QString& cst, QString& mensagem,
                         const QString& cfop, int cdPessoa)
{
    if (tipo == 1 || tpEmpresa != QLatin1String("R"))
        return true;
    bool ok = false;
    const int n = inteiroDoTexto(cst, &ok);
    // A CST that is not a number leaves both flags false. It then escapes the credit rules but
    // still needs a product with a complete NCM.
    const bool basico = ok && n >= 50 && n <= 56;
    const bool credito = basico || (ok && n >= 60 && n <= 66);
    const QSqlDatabase db = ConexaoAtual();
    // The cheap tests come first, so Pessoa is read only for a known person and a CST from 50 to
    // 56. CSTs from 60 to 66 are not held to this rule.
    if (cdPessoa > 0 && basico
        && zv::db::escalar(db, QStringLiteral("SELECT Existir FROM Pessoa WHERE cdPessoa = :cd"), {{"cd", cdPessoa}}).toString()
               == QLatin1String("F")) {
        mensagem = QStringLiteral("Não deve ser informado CST referente a Operações com Direito a Crédito (50 a 56) para operações cujo "
                                  "participante é pessoa física.\r\n\r\n(Regra de Validação do SPED).");
        return false;
    }
    // These two CFOPs refuse the wider credit range, 60 to 66 included.
    if ((cfop.trimmed() == QLatin1String("1551") || cfop.trimmed() == QLatin1String("2551")) && credito) {
        mensagem = QStringLiteral("CST informado, referente a Operações com Direito a Crédito (50 a 56 - Créditos \r\nBásicos; ou 60 a 66 - "
                                  "Crédito Presumido) incompatível com CFOP informado, não  \r\nconstante na Tabela CFOP - Operações "
                                  "Geradoras de Crédito. ");
        return false;
    }
    const QString ncm = zv::db::escalar(db, QStringLiteral("SELECT dsMercosul FROM Produto WHERE cdProduto = :cd"), {{"cd", cdProduto}})
                            .toString()
                            .trimmed();
    QString pis, cofins;
    // Without an NCM, or with one that ClFiscal does not hold, both codes stay empty and fall into
    // the refusal below, as does a row with only one of them filled. This applies whatever CST was
    // typed.
    if (!ncm.isEmpty()) {
        zv::db::Consulta q(db, QStringLiteral("SELECT dsPIS, dsCOFINS FROM ClFiscal WHERE cdClassificacao = :ncm"));
        q.executa({{"ncm", ncm}});
        if (q.proxima()) {
            // Only the first two characters are the code; a description may follow it.
            pis = q.valor(0).toString().left(2).trimmed();
            cofins = q.valor(1).toString().left(2).trimmed();
        }
    }
    if (pis.isEmpty() || cofins.isEmpty()) {
        mensagem = QStringLiteral("Informe um NCM no cadastro deste produto antes de dar entrada no mesmo.");
        return false;
    }
    // Compares as numbers, so "04" and "4" are the same code. Text that is not a number becomes 0,
    // which is not in the list.
    const auto monofasico = [](const QString& c) {
        const int v = inteiroDoTexto(c);
        return v == 4 || v == 6 || v == 7 || v == 8;
    };
    // One of the two contributions is enough to refuse the credit: PIS 04 with COFINS 01 is
    // refused for CST 50 but accepted for CST 70.
    if ((monofasico(pis) || monofasico(cofins)) && credito) {
        mensagem = QStringLiteral("Não deve ser informado CST referente a Operações com Direito a Crédito (50 a 56) para Operações "
                                  "Geradoras de Crédito referentes a Aquisição de Bens para Revenda com Produtos Sujeitos à Incidência "
                                  "Monofásica da Contribuição Social.");
        return false;
    }
    if ((pis == QLatin1String("09") || cofins == QLatin1String("09")) && credito) {
        mensagem = QStringLiteral("Não deve ser informado CST referente a Operações com Direito a Crédito (50 a 56) para operações cujo NCM "
                                  "do Item esteja relacionado na Tabela de Operações com Suspensão da Contribuição Social (CST 09).");
        return false;
    }
    return true;
}

// Looks for a free number by adding zeros, one question per number already stored. With "123" and
// "0123" both stored, two Yes answers lead to "00123", Prefixa is returned and `livre` receives
// it. In the other outcomes `livre` is not touched.
NotaExistente Verificar_NotaExistente(const QString& numero, const QString& status, int cdPessoa, bool reaberta, int tamanhoMaximo,
                                      QString* livre)
{
    if (reaberta)
        return NotaExistente::Segue;
    QString candidato = numero;
    while (TNEGEntrada::getEntradaJaExiste(candidato, status, cdPessoa)) {
        // The series only serves the question's text; the decision that the number is taken comes
        // from getEntradaJaExiste.
        const QString serie = zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT dsSerie FROM Lancto WHERE dsLancamento = :lanc "
                                                                             "AND cdPessoa = :cd AND dsStatus = :status LIMIT 1"),
                                              {{"lanc", candidato}, {"cd", cdPessoa}, {"status", status}})
                                  .toString();
        // No is the default button, so confirming without reading does not launch a second
        // receipt.
        const bool sim = zv::mensagens().perguntaPadrao(
            QStringLiteral("Já existe uma nota fiscal com essa numeração para esse fornecedor com a série: ") + serie
                + QStringLiteral(". Deseja lançar a entrada mesmo assim?"),
            zv::Mensagens::Botao::Nao, QStringLiteral("Confirmação"));
        if (!sim)
            return NotaExistente::Para;
        // The zero would push the number's last character out of its column: another number.
        const QString prefixado = QLatin1Char('0') + candidato;
        // Each pass adds one character, so this limit also bounds the loop. With a size of 6,
        // "12345" may become "012345", but "123456" is stopped.
        if (prefixado.size() > tamanhoMaximo) {
            zv::mensagens().avisa(QStringLiteral("O número %1, com o zero à esquerda, passa de %2 caracteres: altere o número para "
                                                 "lançar esta entrada.")
                                      .arg(prefixado)
                                      .arg(tamanhoMaximo));
            return NotaExistente::Para;
        }
        candidato = prefixado;
    }
    // The number is unchanged only if the first lookup found nothing.
    if (candidato == numero)
        return NotaExistente::Segue;
    if (livre)
        *livre = candidato;
    return NotaExistente::Prefixa;
}

// Gives the user two tries. A 43-character answer shows the message and asks again; 44 characters
// on the second try are stored in `chave`, yet the result is false. The next call then passes at
// the length test without asking.
bool Verificar_Modelo(const QString& modelo, QString& chave, bool geraSped, const std::function<bool(QString&)>& pedeChave)
{
    if (modelo != QLatin1String("55") || chave.size() == 44)
        return true;
    auto& m = zv::mensagens();
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        // The callback edits a copy, so cancelling or typing a wrong length does not disturb the
        // caller's key. A missing callback counts as a cancelled one.
        QString resposta = chave;
        if (!pedeChave || !pedeChave(resposta))
            resposta.clear();
        // Without SPED a blank answer is allowed: it skips the length test as well, is stored in
        // `chave`, and on the first try lets the save go on.
        if (resposta.isEmpty() && geraSped) {
            m.mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("A chave de acesso é obrigatória para quem gera o SPED Fiscal ou Contribuições."),
                     QStringLiteral("Atenção"));
            return false;
        }
        if (!resposta.isEmpty() && resposta.size() != 44) {
            m.mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Tamanho da chave de acesso inválida."), QStringLiteral("Atenção"));
            continue;
        }
        chave = resposta;
        // A valid key on the second try stays for the next attempt; this one is refused.
        return tentativa == 0;
    }
    return false;
}

// Kinds 2 and 4 have fixed codes and return before the configuration is read. The other kinds take
// the store's COFINS default, or an empty code when the configuration is empty.
CstPadrao MontaCSTPisCofins(int tipo, const QString& tpEmpresa)
{
    CstPadrao r;
    // Set before the early returns so that it holds for every kind.
    r.habilitado = tpEmpresa == QLatin1String("R") && tipo != 1;
    if (tipo == 2) {
        r.codigo = tpEmpresa == QLatin1String("R") ? QStringLiteral("50") : QStringLiteral("99");
        return r;
    }
    if (tipo == 4) {
        r.codigo = QStringLiteral("73");
        return r;
    }
    const auto configuracao = ConfiguracaoLoja().atual();
    if (!configuracao->vazia()) {
        // Cut to two characters because the list holds bare codes; a default with its description
        // would not be found in it.
        const QString cofins = configuracao->cofinsPadrao().left(2);
        // The COFINS default is the one that stays selected (nothing when it is not listed).
        r.codigo = ListaCSTPisCofins().contains(cofins) ? cofins : QString();
    }
    return r;
}

// Queries the database on each call and keeps the order of the table, without repeated codes.
QStringList ListaCSTPisCofins()
{
    const QSqlDatabase db = ConexaoAtual();
    const auto le = [&](const char* sql) {
        QStringList r;
        zv::db::Consulta q(db, QString::fromLatin1(sql));
        q.executa();
        while (q.proxima()) {
            const QString c = q.valor(0).toString().left(2);
            bool ok = false;
            // toInt runs first and sets `ok`, so the order of this condition matters. "50 - ..."
            // is cut to "50" and kept, "49" is dropped, and text that is not a number gives 0 and
            // is dropped too.
            if (c.toInt(&ok) > 49 && ok && !r.contains(c))
                r << c;
        }
        return r;
    };
    // A PIS table with fewer than two usable codes is not enough for a choice; the COFINS codes
    // then replace the result rather than add to it.
    QStringList r = le("SELECT dsPis FROM TB_PIS ORDER BY cdPis");
    if (r.size() < 2)
        r = le("SELECT dsCofins FROM TB_COFINS ORDER BY cdCofins");
    return r;
}

} // namespace zv::recebimento
