/*
 * Opens a registered screen for one product: it is created, handed the product and only then
 * shown, as an MDI child when there is an area and otherwise as a separate window. Closing deletes
 * the screen, so the returned pointer must not be used after that.
 */
#include "products/comum/AberturaProduto.h"

#include "frame/forms/TelaMdi.h"
#include "frame/shell/Principal.h"
#include "frame/shell/RegistroTelas.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace zv::cadprodutos {

QWidget* abreTelaDoProduto(const QString& chave, const ProdutoAberto& produto, QWidget* chamador)
{
    QWidget* pai = FormPrincipal ? static_cast<QWidget*>(FormPrincipal.data()) : chamador->window();
    QWidget* tela = CriaTela(chave, pai);
    if (!tela)
        return nullptr;
    tela->setAttribute(Qt::WA_DeleteOnClose);
    // AberturaProduto is no QObject, so this needs dynamic_cast; a screen that does not implement
    // it still opens, without receiving the product.
    if (auto* abertura = dynamic_cast<AberturaProduto*>(tela))
        abertura->abreProduto(produto);
    if (auto* mdi = qobject_cast<TTelaMdi*>(tela); mdi && TTelaMdi::areaPrincipal()) {
        mdi->mostra();
    } else if (QMdiArea* area = TTelaMdi::areaPrincipal()) {
        QMdiSubWindow* janela = area->addSubWindow(tela);
        janela->setAttribute(Qt::WA_DeleteOnClose);
        // A screen that closes itself takes its child window along.
        QObject::connect(tela, &QObject::destroyed, janela, [janela] { janela->close(); }, Qt::QueuedConnection);
        janela->show();
    }
    tela->show();
    return tela;
}

} // namespace zv::cadprodutos
