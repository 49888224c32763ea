// The goods-receipt screen's save without a payment part: the checks in their fixed order, every
// question before the transaction, the receipt built from the screen and the one transaction.
#include "receipt/tela/MoEntrada.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "platform/core/Currency.h"

#include "domain/documentos/DAOLancto.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/Validacao.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/GanchosEntrada.h"
#include "receipt/entrada/GravacaoEntrada.h"
#include "receipt/entrada/VerificacoesEntrada.h"
#include "receipt/painel/PaginaItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace zv::recebimento;

namespace {

// "Insira a chave de acesso da NF-e importada": an edit of up to 44 characters, the key's own.
bool InputQueryEx(QWidget* pai, const QString& titulo, const QString& campo, const QString& texto, QString& valor)
{
    // The dialog is on the stack and owns, directly or through the edit, each object created with
    // new below, so they all go when the function returns and none needs a delete.
    QDialog d(pai);
    d.setObjectName(QStringLiteral("InputQueryEx"));
    d.setWindowTitle(titulo);
    // The field's name above the rule it must follow, so the box says what it asks.
    auto* nome = new QLabel(campo, &d);
    nome->setObjectName(QStringLiteral("LblChaveAcesso"));
    QFont negrito = nome->font();
    negrito.setBold(true);
    nome->setFont(negrito);
    auto* l = new QLabel(texto, &d);
    l->setWordWrap(true);
    auto* e = new QLineEdit(valor, &d);
    e->setObjectName(QStringLiteral("EdtChaveAcesso"));
    e->setAccessibleName(campo);
    nome->setBuddy(e);
    // The limit and the validator act on each keystroke. The three alternatives of the pattern
    // describe a key typed so far: up to 6 digits, then those and 1 to 14 letters or digits, then
    // those 20 and up to 24 digits, which gives 6 + 14 + 24 = 44. A shorter key matches too and OK
    // accepts it, so this box does not insist on the full length.
    e->setMaxLength(44);
    // Digits, but for the issuer's CNPJ (positions 7 to 20), which may hold letters since the
    // alphanumeric CNPJ; the key is kept in capitals.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,6}|\\d{6}[0-9A-Z]{1,14}|\\d{6}[0-9A-Z]{14}\\d{1,24}"),
                           QRegularExpression::CaseInsensitiveOption),
        e));
    e->selectAll();
    auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* v = new QVBoxLayout(&d);
    v->addWidget(nome);
    v->addWidget(l);
    v->addWidget(e);
    v->addWidget(b);
    d.resize(320, 140);
    // On Cancel valor is not touched, so the caller keeps the key it passed in.
    if (d.exec() != QDialog::Accepted)
        return false;
    // The pattern ignores case, so letters may have been typed small; they are turned into
    // capitals here, on the way out.
    valor = e->text().toUpper();
    return true;
}

} // namespace

// Takes a picture of the screen at the moment of the call. What changes in a box before it, such
// as the number prefixed by the duplicate check, is in the receipt; what is answered after it has
// to be set on the receipt by hand, as BtnConfirmarClick does with codigoExtornoComissao.
TEntrada TFrmEntradas::getEntrada()
{
    TEntrada n;
    const int tipo = CbxTipo->currentIndex();
    // An empty or non-numeric code gives 0 here, and the receipt is then built without a person;
    // camposDaNotaPreenchidos refuses that case before either save goes on.
    const int cdPessoa = CbxCdNome->currentText().toInt();
    if (cdPessoa > 0)
        n.setPessoa(TNEGPEssoa::getPessoa(cdPessoa));
    n.setnrNota(EdtLancto->text().trimmed());
    n.setisImportacaoXML(isImportacaoXML);
    n.setnotaAvulsa(notaFiscalAvulsa);
    n.setvlIcmsDesonerado(vIcmsDesonerado);
    n.setchaveAcesso(EdtChave->text().trimmed());
    n.settpItem(EstadoLogin().tipoItemConsumo);
    n.setinformarRemarcacaoProduto(EstadoLogin().informarRemarcacao);
    n.settpNaturezaOp(tipo);
    // An order, and a typed entry of any kind but a purchase invoice, carries no fiscal document.
    const bool semDocumento = tipo == 1 || (tipo >= 2 && !isImportacaoXML);
    // Kind 1 loses model and series even when imported; kinds 2 and up lose them only when typed.
    // A typed kind 3 is stored with both empty, while the same kind from an XML keeps what the
    // boxes hold, and kind 0 keeps them either way.
    n.setnrModelo(semDocumento ? QString() : EdtModelo->text().trimmed());
    n.setnrSerie(semDocumento ? QString() : EdtSerie->text().trimmed());
    n.setnrPedidoCompra(vNrPedidoCompra);
    n.setmunicipioDeclarante(EstadoLogin().Codigo_Municipio);
    n.setcodigoExtornoComissao(codigoExtornoComissao);
    n.setdtEmissao(DtEmissao->date().startOfDay());
    n.setCFOP(EdtCfop->text().trimmed());
    n.setCFOPExtendido(vCFopExtendido);
    n.setdtRecebimento(DtLancto->date().startOfDay());
    n.settpFrete(RgFrete->currentIndex());
    // Both ticks switch something off, so the receipt gets their opposite: a ticked ChkEstoque
    // gives alteraQtdEstoque false.
    n.setalteraQtdEstoque(!ChkEstoque->isChecked());
    n.setalteraCadastro(!CheckBox1->isChecked());
    n.setnotaDePedido(chkNotaDePedido->isChecked());
    n.setbcICMS(moedaDe(EdtBaseCalculoIcms));
    n.setvlICMS(moedaDe(EdtValorIcms));
    n.setbcICMSST(moedaDe(EdtBaseCalcIcmsSub));
    n.setvlICMSST(moedaDe(EdtIcmsSub));
    n.setvlIPI(moedaDe(EdtTotalIpi));
    // Has to run before the PIS and COFINS boxes are read and before listaItens is handed over, so
    // that whatever it updates in them reaches the receipt.
    pgItem->calcularTotalPISCOFINS(listaItens);
    n.setvlPIS(moedaDe(EdtvlPIS));
    n.setvlCofins(moedaDe(EdtvlCOFINS));
    n.setListaItensNotaEntrada(listaItens);
    n.setvlDespesasAcc(moedaDe(EdtDespesasAcessorias));
    n.setvlFrete(moedaDe(EdtVlFrete));
    n.setvlDesconto(moedaDe(EdtDesconto));
    // The label's caption is the state: with "Desconto (%)" a 5 in EdtDesconto is stored as 5
    // percent, with any other caption as an amount. Changing that text on the screen without
    // changing it here would alter how discounts are stored.
    n.setisDescontoPercentual(StaticText7->text() == QLatin1String("Desconto (%)"));
    n.setvlSeguro(moedaDe(EdtSeguro));
    n.setvlConhecimento(moedaDe(EdtVlFreteCon));
    n.setvlSubTotal(moedaDe(EdtTotalProdutos));
    n.setvlTotal(moedaDe(EdtTotal));
    return n;
}

// Called by both saves, in two stages: first the document model and access key, then the products
// total, whose rule depends on whether the receipt was imported or typed.
bool TFrmEntradas::verificaModeloTela()
{
    QString chave = EdtChave->text().trimmed();
    // The question is passed in as a function, so the check can ask for a key without knowing
    // about dialogs. The answer lands in the local chave, not in the box.
    const bool ok = Verificar_Modelo(EdtModelo->text().trimmed(), chave, EstadoLogin().geraSpedFiscal, [this](QString& valor) {
        return InputQueryEx(this, QStringLiteral("Insira a chave de acesso da NF-e importada"), QStringLiteral("Chave de acesso da NF-e"),
                            QStringLiteral("Somente números e tamanho igual a 44:"), valor);
    });
    // Written back before the result is looked at, so a key typed into the dialog stays on the
    // screen even when the check refuses the receipt.
    EdtChave->setText(chave);
    if (!ok)
        return false;
    // The products total: an import whose items differ from it may go on; a typed receipt with a
    // fiscal CFOP needs a positive total.
    const zv::Currency produtos = moedaDe(EdtTotalProdutos);
    if (isImportacaoXML) {
        // The difference in cents, as the boxes show the amounts.
        const zv::Currency itens = zv::Currency::arredondaCasas(numeroDe(LblTroco->text()) + numeroDe(EdtDesconto), 2);
        // The larger less the smaller, so a gap counts in both directions. With items of 950,00
        // and a discount of 48,50 the items side is 998,50: a products total of 1.000,00 differs
        // by 1,50 and brings up the question, one of 999,50 differs by exactly 1,00 and passes.
        const zv::Currency diferenca = produtos > itens ? produtos - itens : itens - produtos;
        // The conditions are tested from left to right and the question stands last, so a reopened
        // receipt, a gap of up to 1,00 or SemConferirTotalXML lets the import through without
        // asking. A yes also goes on; only a no refuses.
        if (!vLocalizarNota && diferenca > zv::Currency::deInteiro(1) && !SemConferirTotalXML()
            && !zv::mensagens().pergunta(QStringLiteral("O valor total dos produtos deve ser maior ou igual ao somatório dos itens. "
                                                        "Deseja confirmar mesmo assim?"))) {
            EdtTotalProdutos->setFocus();
            return false;
        }
        return true;
    }
    // An empty CFOP lets a typed receipt through with a products total of zero; once a CFOP is
    // filled in, zero is refused.
    if (produtos > zv::Currency() || EdtCfop->text().trimmed().isEmpty())
        return true;
    zv::mensagens().informa(QStringLiteral("O valor dos produtos deve ser maior que zero."));
    EdtTotalProdutos->setFocus();
    return false;
}

namespace {

// The required fields of the screen's panels, then the person: a name typed over the choice that
// names nobody leaves no code behind it and is refused at its box, before any question is asked.
bool camposDaNotaPreenchidos(TFrmEntradas& t)
{
    // The panels are found by object name and the first one with a missing field ends the check. A
    // name that finds nothing is passed over silently, so renaming a panel takes its fields out of
    // this check.
    for (const char* painel : {"PnlCabecalho", "PnlNota", "PnlTotais", "PnlItem"})
        if (auto* w = t.findChild<QWidget*>(QString::fromLatin1(painel)); w && !CamposObrigatorios(w))
            return false;
    if (t.CbxCdNome->currentText().trimmed().toInt() <= 0) {
        {
            // The inner block ends this object's life with the message, before the focus goes to
            // the name box.
            zv::SemEnterParaTab semEnter;
            zv::mensagens().avisa(QStringLiteral("Selecione um destinatário / remetente!"));
        }
        t.CbxNome->setFocus();
        return false;
    }
    return true;
}

} // namespace

// A chain of checks in which each refusal returns at once, leaving the receipt open to be
// corrected and confirmed again. The answers that the save needs are gathered in g, and
// GravaEntradaSemFinanceiro is the single call here that stores the receipt.
void TFrmEntradas::BtnConfirmarClick()
{
    auto& m = zv::mensagens();
    const int tipo = CbxTipo->currentIndex();
    // Each way out from the freight question onward calls this, so the next attempt asks both
    // questions again. A new return added after that point must call it too, or an old "S" would
    // make pagavel skip its form.
    const auto fim = [this] {
        m_respostaFrete = QStringLiteral("N");
        m_respostaSubstituto = QStringLiteral("N");
    };

    ChkEstoque->setVisible(MostraNaoAlterarEstoque(EdtCfop->text()));
    // A hidden tick is cleared, because getEntrada reads the box whether it shows or not and would
    // otherwise leave the stock unaltered without the user seeing why. In Qt isVisible is also
    // false while a parent of the box is hidden.
    if (!ChkEstoque->isVisible())
        ChkEstoque->setChecked(false);
    if (loteHabilitado() && !Verificar_QtdLotes(m_lotes.somaPorProduto(), quantidadesGrade()))
        return;
    if (!verificaModeloTela())
        return;
    if (haLucroNegativo()) {
        m.informa(QStringLiteral("Não é possível salvar um produto com lucro negativo, ou seja, com prejuízo!"));
        // haLucroNegativo has already brought the refused row into the item panel, so the box
        // selected here belongs to that row.
        EdtQtdEmbalagem->selectAll();
        return;
    }
    if (!camposDaNotaPreenchidos(*this))
        return;
    if (!ConfereCFOP(EdtCfop->text()))
        return;
    if (!ValidaModeloDocumento(EdtModelo->text().trimmed(), tipo))
        return;

    // Header taxes against the items (warnings only).
    Verificar_TotaisFiscais(fiscaisDaTela());

    if (!isImportacaoXML && !(moedaDe(EdtTotal) > zv::Currency())) {
        m.avisa(QStringLiteral("O Campo valor total da nota deve ser preenchido com um valor maior que zero!"));
        return;
    }
    if (EdtLancto->text().trimmed().isEmpty()) {
        m.avisa(QStringLiteral("Você precisa digitar um número para este lançamento!"));
        return;
    }
    // Typed receipts only: see confereParaPagamento.
    if (!isImportacaoXML) {
        if (!Verificar_TotaisDigitados(totaisDaTela()))
            return;
    }
    // Worked out afresh on each attempt from column 21, where CelulasItem puts the item's flag.
    // One flagged row is enough, and the result then counts like vLocalizarNota in the duplicate
    // check and in g.regravar.
    vAlteracao = 0;
    for (int l = 1; l < LinhasGrid(SgDados) && !celula(SgDados, l, 0).isEmpty(); ++l)
        if (!celula(SgDados, l, 21).isEmpty())
            vAlteracao = 1;
    // Rows are read from the top until the first empty code, so an empty code in row 1 means there
    // are no items. The kinds not listed here may go on without them.
    if ((tipo == 0 || tipo == 1 || tipo == 3) && celula(SgDados, 1, 0).isEmpty()) {
        m.avisa(QStringLiteral("Não existe dados para essa nota de entrada!"));
        return;
    }
    if (tipo != 2 && !m.pergunta(QStringLiteral("Confirmar este lançamento, para gerar o financeiro depois?")))
        return;
    // The duplicate check by the kind's own status letter.
    const QString status = TEntrada::statusNatureza(tipo);
    const int cdPessoa = CbxCdNome->currentText().toInt();
    QString livre;
    switch (Verificar_NotaExistente(EdtLancto->text().trimmed(), status, cdPessoa, vLocalizarNota || vAlteracao == 1,
                                    EdtLancto->maxLength(), &livre)) {
    case NotaExistente::Para: return;
    // The free number must be in the box before getEntrada, referencia and g.documento read it
    // below; otherwise the receipt would be stored under the number that is already taken.
    case NotaExistente::Prefixa: EdtLancto->setText(livre); break;
    case NotaExistente::Segue: break;
    }

    GravacaoSemFinanceiro g;
    g.nota = getEntrada();
    // Number and person code joined by a bar: receipt 1234 of person 56 gives "1234|56".
    const QString referencia = EdtLancto->text().trimmed() + QLatin1Char('|') + QString::number(cdPessoa);
    // The freight-bill form only collects; the save writes what it answered.
    const auto pagavel = [&](QLineEdit* campo, QString& resposta, const QString& pergunta, int modo, std::optional<TFinanceiro>& destino) {
        // True means the save may go on. A zero amount asks nothing, and a no leaves destino empty
        // and goes on. After a yes, a form that returns nothing, or one that is not available,
        // gives false and stops the save, so that a charge the user wanted launched is not
        // silently dropped.
        if (moedaDe(campo).ehZero() || resposta == QLatin1String("S"))
            return true;
        resposta = m.pergunta(pergunta) ? QStringLiteral("S") : QStringLiteral("N");
        if (resposta != QLatin1String("S"))
            return true;
        const auto& form = GanchosEntrada::formFrete();
        if (form)
            destino = form(this, modo, referencia, moedaDe(campo));
        else
            GanchosEntrada::naoDisponivel(modo == 1 ? QStringLiteral("Conhecimento de frete")
                                                    : QStringLiteral("Lançamento do ICMS SUBSTITUTO no contas a pagar"));
        return destino.has_value();
    };
    if (!pagavel(EdtVlFreteCon, m_respostaFrete, QStringLiteral("Deseja lançar o valor do frete de conhecimento da transportadora ?"), 1,
                 g.conhecimento)) {
        fim();
        return;
    }
    // g is local and nothing has been stored yet, so stopping here also discards a freight bill
    // collected in the step before.
    if (!pagavel(EdtIcmsSub, m_respostaSubstituto, QStringLiteral("Deseja lançar o valor do icms substituto ?"), 2, g.substituto)) {
        fim();
        return;
    }
    // The same day passes: issued on the 10th and received on the 10th is accepted, received on
    // the 9th is refused.
    if (DtEmissao->date() > DtLancto->date()) {
        DtEmissao->setFocus();
        m.avisa(QStringLiteral("Data de emissão maior que a data de recebimento!"));
        fim();
        return;
    }
    for (int l = 1; l < LinhasGrid(SgDados) && !celula(SgDados, l, 0).isEmpty(); ++l) {
        QString mensagem;
        const int produto = celula(SgDados, l, 0).toInt();
        const QString cfop = celula(SgDados, l, 15);
        // Columns 38 and 41 hold the item's PIS and COFINS situation codes, column 15 its own
        // CFOP. The second test runs only if the first passes, so mensagem speaks of the code that
        // failed first.
        if (!validarCSTPisCofins(tipo, EstadoLogin().tpEmpresa, produto, celula(SgDados, l, 38), mensagem, cfop, cdPessoa)
            || !validarCSTPisCofins(tipo, EstadoLogin().tpEmpresa, produto, celula(SgDados, l, 41), mensagem, cfop, cdPessoa)) {
            m.mostra(zv::Mensagens::Tipo::Aviso, mensagem, QStringLiteral("Atenção!"));
            fim();
            return;
        }
    }
    // The return's commission reversal.
    gravarCredito = false;
    codigoExtornoComissao = 0;
    // Both members were just cleared because they outlive the click: without that, gravarCredito
    // from an earlier return would go into g for a receipt of another kind.
    if (tipo == 2) {
        if (const auto& credito = GanchosEntrada::dialogoCredito()) {
            const CreditoDevolucao c = credito(this);
            gravarCredito = c.gravarCredito;
            codigoExtornoComissao = c.codigoExtornoComissao;
        } else {
            // Unlike the freight form, a missing dialog does not stop the save: it goes on with
            // gravarCredito false and code 0.
            GanchosEntrada::naoDisponivel(QStringLiteral("Dados para estorno da comissão, no caso de devolução de clientes"));
        }
        // g.nota was built before the dialog opened, so the code chosen there has to be put on it
        // now.
        g.nota.setcodigoExtornoComissao(codigoExtornoComissao);
    }

    g.regravar = vLocalizarNota || vAlteracao == 1;
    g.statusGravado = vStatusGravado;
    g.versaoGravada = vVersaoGravada;
    g.gravarCredito = gravarCredito;
    g.operador = EstadoLogin().codigoUsuario();
    g.turno = EstadoLogin().TurnoAtual;
    // A pointer to the screen's own batches, not a copy, and null when batches are switched off.
    g.lotes = loteHabilitado() ? &m_lotes : nullptr;
    g.casasQtd = zv::casas::quantidade();
    g.dataPrograma = DataArquivo(zv::pastas::caminhoExecutavel()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    g.vlTotal = moedaDe(EdtTotal);
    g.documento = EdtLancto->text().trimmed();
    // Taken before the transaction, so the report printed afterwards gets the products as they
    // were read ahead of the save.
    const QList<ProdutoAntesDepois> antesDepois = CarregaCDSProduto();
    try {
        GravaEntradaSemFinanceiro(g);
    } catch (const TDAOLancto::CopiaDesatualizada& e) {
        // C++ takes the first handler that matches, so the two specific ones stay ahead of
        // std::exception. They show their own message and are not logged; the general one also
        // writes to the error log. All three return before Cancelar.
        m.avisa(e.mensagem());
        fim();
        return;
    } catch (const TDAOPedidoCompra::PedidoIndisponivel& e) {
        // The linked order went or closed since F7 took it: said as it is, the receipt kept.
        m.avisa(zv::mensagemDe(e));
        fim();
        return;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("MoEntrada.BtnConfirmarClick"), zv::mensagemDe(e));
        m.erro(QStringLiteral("Não foi possivel salvar os dados!\rEntre no menu RELATÓRIOS>ENTRADAS>ANALÍTiCO, e verifique se este "
                              "fornecedor já possui um lançamento com este número\r\rRelatório de Erros: \r")
               + zv::mensagemDe(e));
        fim();
        return;
    }
    fim();
    m.informa(QStringLiteral("Lançamento confirmado com sucesso!"));
    // The number comes from the receipt that was saved, so it includes a prefix given by the
    // duplicate check.
    const ReciboImpresso recibo{g.nota.nrNota(), cdPessoa, status, vimprimeAnteseDepois, antesDepois};
    // Kind 2 prints without asking, and does nothing if no print is set; the other kinds ask first
    // and say so when the report is not available.
    if (tipo == 2) {
        if (const auto& imprime = GanchosEntrada::imprimeDevolucao())
            imprime(this, recibo);
    } else if (m.pergunta(QStringLiteral("Deseja imprimir o relatório de conferência?"))) {
        if (const auto& imprime = GanchosEntrada::imprimeConferencia())
            imprime(this, recibo);
        else
            GanchosEntrada::naoDisponivel(QStringLiteral("Relatório de conferência"));
    }
    // Reached only after a successful save, and last, once the prints are done.
    Cancelar();
}

// Collects the header boxes, as amounts and for some also as typed text, and adds up the matching
// grid columns. The column numbers are those filled by CelulasItem, so moving a column there means
// changing it here too.
zv::recebimento::FiscaisEntrada TFrmEntradas::fiscaisDaTela() const
{
    FiscaisEntrada f;
    f.cfop = EdtCfop->text();
    f.tpEmpresa = EstadoLogin().tpEmpresa;
    f.modelo = EdtModelo->text().trimmed();
    f.bcICMS = moedaDe(EdtBaseCalculoIcms);
    f.vlICMS = moedaDe(EdtValorIcms);
    f.vlICMSST = moedaDe(EdtIcmsSub);
    f.bcICMSST = moedaDe(EdtBaseCalcIcmsSub);
    f.vlIPI = moedaDe(EdtTotalIpi);
    f.produtos = moedaDe(EdtTotalProdutos);
    f.txtBcICMS = EdtBaseCalculoIcms->text();
    f.txtICMS = EdtValorIcms->text();
    f.txtICMSST = EdtIcmsSub->text();
    f.txtIPI = EdtTotalIpi->text();
    f.txtProdutos = EdtTotalProdutos->text();
    for (int l = 1; l < LinhasGrid(SgDados) && !celula(SgDados, l, 0).isEmpty(); ++l) {
        // A deleted row stays in the grid with this text as its description, so it has to be
        // skipped by hand or its taxes would still count.
        if (celula(SgDados, l, 1) == QLatin1String("ITEM EXCLUIDO"))
            continue;
        f.somaBase += numeroDe(celula(SgDados, l, 8));
        // The ICMS is worked out from the row's rate and base instead of being read from column
        // 64: a rate of 18 on a base of 200,00 adds 36,00.
        f.somaIcms += numeroDe(celula(SgDados, l, 6)) / 100 * numeroDe(celula(SgDados, l, 8));
        f.somaST += numeroDe(celula(SgDados, l, 48));
        f.somaIPI += numeroDe(celula(SgDados, l, 7));
        f.somaProdutos += numeroDe(celula(SgDados, l, 5));
    }
    return f;
}

zv::recebimento::TotaisEntrada TFrmEntradas::totaisDaTela() const
{
    TotaisEntrada t;
    t.total = moedaDe(EdtTotal);
    t.produtos = moedaDe(EdtTotalProdutos);
    t.icmsST = moedaDe(EdtIcmsSub);
    t.frete = moedaDe(EdtVlFrete);
    t.despesas = moedaDe(EdtDespesasAcessorias);
    t.ipi = moedaDe(EdtTotalIpi);
    t.seguro = moedaDe(EdtSeguro);
    t.tpFrete = RgFrete->currentIndex();
    // The items' side comes from listaItens, with the values as the items hold them, while
    // fiscaisDaTela reads the formatted grid cells.
    t.itens = TEntrada::getValorTotal(listaItens);
    return t;
}
// Repeats most checks of BtnConfirmarClick in its own order but stores nothing: true only tells
// the caller that the payment part may go on. A rule changed in one of the two usually has to be
// changed in the other.
bool TFrmEntradas::confereParaPagamento()
{
    auto& m = zv::mensagens();
    const int tipo = CbxTipo->currentIndex();

    if (!verificaModeloTela())
        return false;
    if (haLucroNegativo()) {
        m.informa(QStringLiteral("Não é possível salvar um produto com lucro negativo, ou seja, com prejuízo!"));
        return false;
    }
    if (!camposDaNotaPreenchidos(*this))
        return false;
    if (!ConfereCFOP(EdtCfop->text()))
        return false;
    if (!ValidaModeloDocumento(EdtModelo->text().trimmed(), tipo))
        return false;
    const int cdPessoa = CbxCdNome->currentText().toInt();
    for (int l = 1; l < LinhasGrid(SgDados) && !celula(SgDados, l, 0).isEmpty(); ++l) {
        QString mensagem;
        const int produto = celula(SgDados, l, 0).toInt();
        const QString cfop = celula(SgDados, l, 15);
        if (!validarCSTPisCofins(tipo, EstadoLogin().tpEmpresa, produto, celula(SgDados, l, 38), mensagem, cfop, cdPessoa)
            || !validarCSTPisCofins(tipo, EstadoLogin().tpEmpresa, produto, celula(SgDados, l, 41), mensagem, cfop, cdPessoa)) {
            m.mostra(zv::Mensagens::Tipo::Aviso, mensagem, QStringLiteral("Atenção!"));
            return false;
        }
    }

    // Header taxes against the items (warnings only).
    Verificar_TotaisFiscais(fiscaisDaTela());

    // Stricter than the save without payment: an imported receipt with a zero total is refused as
    // well, since there would be no amount to generate payments from.
    if (!(moedaDe(EdtTotal) > zv::Currency())) {
        m.informa(QStringLiteral("O campo valor total da nota tem que ser maior que 0 (zero) para que seja gerado o financeiro, "
                                 "clique na opção CONFIRMAR sem financeiro."));
        if (!isImportacaoXML) {
            EdtTotal->selectAll();
            EdtTotal->setFocus();
        }
        return false;
    }
    if (EdtLancto->text().trimmed().isEmpty()) {
        m.informa(QStringLiteral("Você precisa digitar um número para este lançamento!"));
        return false;
    }
    if (DtLancto->date() < DtEmissao->date()) {
        DtEmissao->setFocus();
        m.informa(QStringLiteral("Data de emissão maior que a data de recebimento!"));
        return false;
    }
    const double diferencaIpi = std::abs(numeroDe(SomaIpiItens()) - numeroDe(EdtTotalIpi));
    // Rounded to cents before the test, so the tiny remainder of subtracting doubles does not
    // raise the question. Items of 12,50 against a header of 12,51 differ by 0,01 and do raise it;
    // a yes goes on.
    if (zv::arredondaFormatado(diferencaIpi, 2) > 0
        && !m.pergunta(QStringLiteral("Existe uma diferença no IPI digitado do calculado de R$  ") + zv::formataNumero(diferencaIpi, 2)
                       + QStringLiteral(".  Deseja continuar assim mesmo?")))
        return false;
    // The typed totals are held against the items only on a typed receipt. An imported one carries
    // the totals of the supplier's own invoice, whose total holds what this sum leaves out (the
    // discount taken off, the FCP added): the question would come up on every imported invoice with
    // a discount. Its items are held against its products total and discount by verificaModeloTela,
    // with the import's own tolerance.
    if (!isImportacaoXML) {
        if (!Verificar_TotaisDigitados(totaisDaTela()))
            return false;
    }
    // Must come before the duplicate check, which reads the vAlteracao set here.
    VerificaAlteracao();
    // The duplicate check by the kind's own status letter, as the save without payment does: the
    // receipt is stored under that letter.
    QString livre;
    switch (Verificar_NotaExistente(EdtLancto->text().trimmed(), TEntrada::statusNatureza(tipo), cdPessoa,
                                    vLocalizarNota || vAlteracao == 1, EdtLancto->maxLength(), &livre)) {
    case NotaExistente::Para: return false;
    // Only the box is changed, so a receipt has to be built after this check to carry the free
    // number.
    case NotaExistente::Prefixa: EdtLancto->setText(livre); break;
    case NotaExistente::Segue: break;
    }
    return true;
}

