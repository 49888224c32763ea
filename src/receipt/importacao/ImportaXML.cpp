/*
 * Takes the goods receipt from its XML button to the item mapping form. BotaoXmlEntrada checks the
 * base CFOP, clears the screen around the values it carries over, disables it and calls
 * ImportaXML, whose exceptions it turns into a message and a cancelled receipt. ImportaXML reads
 * the file into one NotaXML, completes it with supplier, launch number and item links, and hands
 * it to TfrmCodFornecedor. The flags isImportacaoXML and terminouImporta on the screen record how
 * far the import got, so an early end has to reset them or cancel the receipt.
 */
#include "receipt/importacao/ImportaXML.h"

#include "frame/data/DModulo.h"
#include "frame/session/EstadoLogin.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "receipt/codfornecedor/CodFornecedor.h"
#include "receipt/codfornecedor/CodigoFornecedor.h"
#include "receipt/tela/MoEntrada.h"
#include "receipt/importacao/AuxiliaresImportacao.h"
#include "receipt/importacao/LeituraNotaXML.h"
#include "receipt/xml/AuxiliaresXML.h"
#include "receipt/xml/LeitorNFe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace zv::recebimento {

namespace {

// Returns a reference to a static built on first use, which is what lets defineEscolhaArquivoXML
// replace the chooser.
EscolhaArquivoXML& escolha()
{
    static EscolhaArquivoXML f = [](QWidget* dono, const QString& pasta) {
        return QFileDialog::getOpenFileName(dono, QStringLiteral("Selecione o XML da nota fiscal"), pasta,
                                            QStringLiteral("XML da NF-e (*.xml);;Todos os arquivos (*)"));
    };
    return f;
}

// Lives as long as the program, so the folder is remembered across receipt screens; it is empty
// until a first file is chosen.
QString& pastaAnterior()
{
    static QString pasta;
    return pasta;
}

importacao::ConfiguracaoLeitura configuracao()
{
    importacao::ConfiguracaoLeitura c;
    const QString regime = EstadoLogin().tpEmpresa.trimmed();
    // A company with a blank regime is read as "N".
    c.tpEmpresa = regime.isEmpty() ? QStringLiteral("N") : regime;
    c.creditoSimples = zv::Currency::paraQuatroCasas(EstadoLogin().BsCalcIcmsSubst);
    return c;
}

} // namespace

void defineEscolhaArquivoXML(EscolhaArquivoXML f) { escolha() = std::move(f); }

TfrmCodFornecedor* ImportaXML(TFrmEntradas& t, const QString& arquivo)
{
    // An early end that leaves the screen to the clerk leaves nothing of the invoice on it: the
    // receipt he then types is a typed one (its items confirmed one by one, its totals checked as
    // typed ones), with the model and series it had.
    const QString modelo = t.EdtModelo->text();
    // Model and series are read before the invoice overwrites the fields; taken later, restaura
    // would put back the imported values.
    const QString serie = t.EdtSerie->text();
    const auto restaura = [&] {
        t.isImportacaoXML = false;
        t.terminouImporta = true;
        t.EdtModelo->setText(modelo);
        t.EdtSerie->setText(serie);
    };
    t.terminouImporta = false;
    t.isImportacaoXML = true;
    const QSqlDatabase db = ConexaoAtual();
    // A failure in reading leaves through here with both flags already switched; BotaoXmlEntrada
    // catches it and cancels the receipt.
    importacao::NotaXML n = importacao::leNotaXML(xml::leArquivo(arquivo), configuracao());
    // A reference into n.nota, so the supplier code, number and column count set below reach the
    // mapping form with it.
    CabecalhoNotaImportada& c = n.nota.cabecalho;
    if (!n.avisoChave.isEmpty()) {
        zv::SemEnterParaTab semEnter;
        zv::mensagens().avisa(n.avisoChave);
    }
    t.vFormaPag = n.indPag;
    t.notaFiscalAvulsa = n.notaFiscalAvulsa;
    t.vIcmsDesonerado = n.vIcmsDesonerado;
    t.vServico = n.vServico;
    t.EdtModelo->setText(c.modelo);
    t.EdtSerie->setText(c.serie);

    // Asked before the supplier is looked up, so a refusal leaves the supplier's record untouched.
    if (!importacao::confirmaDestinatario(n.documentoDestinatario)) {
        t.setEnabled(true);
        t.Cancelar();
        return nullptr;
    }

    c.cdFornecedor = TCodigoFornecedor::buscar_Fornecedor(db, c.for_CNPJ, t.CbxTipo->currentIndex()).trimmed();
    if (c.cdFornecedor.isEmpty()) {
        // The form shows the issuer's name with nothing to link; closing it enables the screen.
        restaura();
        n.nota.itens.clear();
        return TfrmCodFornecedor::abre(n.nota, t);
    }
    const int cdFornecedor = c.cdFornecedor.toInt();
    importacao::dadosFornecedor(c, db);

    // The base CFOP against the supplier's state (an unknown state counts as another one).
    const QString cfop = t.EdtCfop->text().trimmed().left(1);
    // CFOPs starting with 1 are entries from the same state, those with 2 from another one. For a
    // store in SP, a supplier in SP stops a base of 2102 and a supplier in MG stops 1102; other
    // first digits pass.
    const bool mesmaUf = !c.uf.isEmpty() && c.uf == EstadoLogin().dsUf.trimmed().toUpper();
    if ((mesmaUf && cfop == QLatin1String("2")) || (!mesmaUf && cfop == QLatin1String("1"))) {
        {
            // The inner block ends the guard before the screen is enabled and takes the focus
            // again.
            zv::SemEnterParaTab semEnter;
            zv::mensagens().avisa(QStringLiteral("CFOP não corresponde a UF do fornecedor."));
        }
        restaura();
        t.setEnabled(true);
        t.EdtCfop->setFocus();
        return nullptr;
    }

    c.nrNota = importacao::adicionarPontoLancamento(db, c.nrNota, cdFornecedor);
    // The supplier's record is written from here on, after the CFOP check, so an invoice stopped
    // by that check changes nothing in it.
    importacao::CompletaRazaoSocial(db, cdFornecedor, c.nmEmitente);
    importacao::CompletaInscricaoEstadual(db, cdFornecedor, n.ieEmitente);
    importacao::CompletaCNPJ(db, cdFornecedor, n.cnpjEmitente);

    importacao::vinculaItens(n.nota, db);
    // The registration columns need both an unlinked item and the setting "S". With 9 of 10 items
    // linked and "S" the form gets 8 columns; with all 10 linked it gets 6.
    const bool cadastra = itensVinculados(n.nota.itens) < n.nota.itens.size() && EstadoLogin().cadastraProdutosXML.trimmed() == QLatin1String("S");
    c.colunasVisiveis = cadastra ? 8 : 6;

    if (xml::chaveAcessoJaLancada(c.chave)) {
        zv::SemEnterParaTab semEnter;
        if (!zv::mensagens().perguntaPadrao(
                QStringLiteral("Já existe uma nota fiscal de entrada com essa chave de acesso. Deseja importar mesmo assim?"),
                zv::Mensagens::Botao::Nao, QStringLiteral("Confirmação"))) {
            t.setEnabled(true);
            t.Cancelar();
            return nullptr;
        }
    }

    TfrmCodFornecedor* form = TfrmCodFornecedor::abre(n.nota, t);
    if (!cadastra) {
        // Six columns: the descriptions take the room of the hidden ones.
        form->SgProdutos->setColumnWidth(2, form->SgProdutos->columnWidth(1) + 50);
        form->SgProdutos->setColumnWidth(4, form->SgProdutos->columnWidth(3) + 50);
        form->btnCadastrarTodos->setEnabled(false);
        form->btnConsumo->hide();
        form->GroupBox2->hide();
    }
    // Set once the mapping form is up; ImportarNfe switches it off again while it transfers the
    // items.
    t.terminouImporta = true;
    return form;
}

void BotaoXmlEntrada(TFrmEntradas& t)
{
    const int tipo = t.CbxTipo->currentIndex();
    const bool geraSped = EstadoLogin().geraSpedFiscal;
    if (t.EdtCfop->text().trimmed().isEmpty() && !(tipo == 6 && !geraSped)) {
        {
            zv::SemEnterParaTab semEnter;
            zv::mensagens().avisa(QStringLiteral("Preencha o campo CFOP base."));
        }
        t.EdtCfop->setFocus();
        return;
    }
    // The base CFOP, the stock box and the surcharge the bills will be read with outlive the clearing.
    const QString cfop = t.EdtCfop->text().left(4);
    // isHidden() reads the box's own flag, whereas isVisible() would also be false whenever its
    // window is not on screen.
    const bool estoqueVisivel = !t.ChkEstoque->isHidden();
    const bool estoqueHabilitado = t.ChkEstoque->isEnabled();
    const QString acrescimo = t.edtAcrescimo->text();
    t.Cancelar();
    t.edtAcrescimo->setText(acrescimo);
    t.EdtCfop->setText(cfop);
    t.ChkEstoque->setVisible(estoqueVisivel);
    t.ChkEstoque->setEnabled(estoqueHabilitado);
    t.StaticText7->setText(QStringLiteral("Desconto R$"));
    t.StaticText7->setStyleSheet(QStringLiteral("color: red;"));
    // Stays disabled under the mapping form when the import succeeds. The paths that end without a
    // form must enable it again, or the clerk is locked out.
    t.setEnabled(false);
    // Calling an empty std::function throws, so an unset chooser counts as no file chosen.
    const QString arquivo = escolha() ? escolha()(&t, pastaAnterior()) : QString();
    if (arquivo.isEmpty()) {
        t.setEnabled(true);
        t.EdtCfop->setFocus();
        return;
    }
    pastaAnterior() = QFileInfo(arquivo).absolutePath();
    try {
        ImportaXML(t, arquivo);
        // An end through restaura() has cleared the flag, so no path is recorded for a receipt the
        // clerk goes on to type by hand.
        if (t.isImportacaoXML)
            t.ArquivoXML = arquivo;
    } catch (const std::exception& e) {
        {
            zv::SemEnterParaTab semEnter;
            // A file the reader refuses says why; any other failure is the layout's.
            if (auto recusa = dynamic_cast<const xml::ErroXmlRecusado*>(&e))
                zv::mensagens().erro(recusa->mensagem());
            else
                zv::mensagens().erro(QStringLiteral(
                    "Não foi possível realizar a importação, o arquivo selecionado não corresponde a um xml de distribuição."));
        }
        t.setEnabled(true);
        t.Cancelar();
    }
}

} // namespace zv::recebimento
