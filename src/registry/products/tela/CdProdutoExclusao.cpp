// Deleting a product.
#include "products/tela/CdProduto.h"
#include "platform/db/CopiaRegistro.h"
#include "products/tela/ExclusaoProduto.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoColuna.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/core/Erro.h"
#include "platform/ui/Mensagens.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

using zv::cadprodutos::ResultadoExclusao;

// Removes the product shown on screen and brings the list up to date afterwards. Control passes
// through the permission check, the reading of the code and a confirmation, and the first that
// fails ends the method before the database is touched. excluiProduto then decides what happens to
// the record, and its result selects the message. A refusal or an exception returns with the list
// and fields as they were, while the other outcomes query the list again and reload the fields
// from it.
void TFrmCdProduto::BtnMdExcluirClick()
{
    BtnMdImprimir->setEnabled(false);
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("E")) == QLatin1String("N")) {
        BtnMdCancelarClick();
        return;
    }
    // The product shown, by its whole code: never part of it, never another product.
    const std::optional<int> lido = codigoDoTexto(EdtCodProd->text());
    if (!lido) {
        zv::mensagens().avisa(mensagemCodigoInvalido(QStringLiteral("Código"), EdtCodProd->text()));
        return;
    }
    // No is the default button, so a stray Enter does not delete the product.
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste produto?"), zv::Mensagens::Botao::Nao))
        return;

    const int codigo = *lido;
    zv::cadprodutos::OpcoesExclusao opcoes;
    opcoes.nuvem = m_config.nuvem;
    opcoes.cnpjLoja = EstadoLogin().dsCGC;
    opcoes.usuario = EstadoLogin().cdUsuario.toInt();
    opcoes.dsEvento = zv::cadprodutos::eventoExclusao();
    ResultadoExclusao r;
    try {
        r = zv::cadprodutos::excluiProduto(db(), codigo, opcoes);
    } catch (const std::exception& e) {
        // The log gets the exception's detail, while the user sees a general message.
        RegistraErro(QStringLiteral("TFrmCdProduto.BtnMdExcluirClick"), zv::detalheDe(e));
        zv::mensagens().avisa(QStringLiteral("Não é possível excluir este Produto!"));
        return;
    }
    // The cases that return leave the product on screen; those that break go on to the refresh
    // below. A deactivated product is reported with the same words as a deleted one.
    switch (r.situacao) {
    case ResultadoExclusao::ComMovimento:
        zv::mensagens().informa(QStringLiteral("Este produto está presente em algum tipo de lançamento, logo, não será excluído."));
        return;
    case ResultadoExclusao::ComponenteDeFormula:
        zv::mensagens().informa(QStringLiteral("Este produto faz parte da fórmula do produto %1 - %2, logo, não será excluído.")
                                    .arg(r.cdComposto)
                                    .arg(r.nmComposto.trimmed()));
        return;
    case ResultadoExclusao::Excluido:
    case ResultadoExclusao::Desativado:
        zv::mensagens().informa(QStringLiteral("Produto excluído com sucesso!"));
        break;
    case ResultadoExclusao::JaExcluido:
        // Removed by another station since it was shown: the list shows what is stored now.
        zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(zv::cadprodutos::nomeDoProduto(codigo, EdtDescricao->text())));
        break;
    }

    // The list again, on the row number the product had when it is still there.
    const int linha = linhaAtual();
    {
        QScopedValueRollback<bool> semRecarga(m_semRecarga, true);
        AtualizaQryConsulta();
        // The row number was taken before the refresh. With ten rows and the last one (9) removed,
        // nine remain, 9 < 9 fails and no row is selected here.
        if (linha >= 0 && linha < ADOQryConsulta->rowCount()) {
            // Without a current cell the column is -1, which max turns into the first column.
            const QModelIndex indice = ADOQryConsulta->index(linha, std::max(0, DBGrid1->currentIndex().column()));
            DBGrid1->setCurrentIndex(indice);
            DBGrid1->scrollTo(indice);
        }
    }
    CarregarCampos();
    if (EdtDescricao->isEnabled()) {
        voltaParaGeral();
        EdtDescricao->setFocus();
    }
}
