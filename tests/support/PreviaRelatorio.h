#pragma once
#include "Tela.h"
#include "platform/report/Modelo.h"
#include "platform/report/Pintor.h"
#include "platform/report/Visualizador.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <functional>
#include <memory>

namespace zv::teste {

// Runs `acao`, which should preview a report: answers the laid-out pages (null when no preview
// opened), with a picture of the first one for a person to look at.
inline std::shared_ptr<zv::rel::ModeloPaginas> previa(const std::function<void()>& acao, const QString& foto)
{
    auto modelo = std::make_shared<zv::rel::ModeloPaginas>();
    bool aberta = false;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget())) {
            aberta = true;
            *modelo = v->modelo();
            zv::teste::foto(v, foto);
            v->accept();
        }
    });
    espera.start();
    acao();
    espera.stop();
    return aberta ? modelo : nullptr;
}

// Runs `acao`, which should open a report preview that leaves its screen usable: answers that
// window, still open, with a picture of it (null when none stayed open). A preview that blocks is
// closed at once and answers null, so the caller's check fails instead of the test hanging.
inline zv::rel::Visualizador* previaSemBloquear(const std::function<void()>& acao, const QString& foto)
{
    QList<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<zv::rel::Visualizador*>(w))
            antes << w;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [] {
        if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget()))
            v->reject();
    });
    espera.start();
    acao();
    espera.stop();
    zv::teste::processa();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* v = qobject_cast<zv::rel::Visualizador*>(w);
        if (v && v->isVisible() && !antes.contains(w)) {
            zv::teste::foto(v, foto);
            return v;
        }
    }
    return nullptr;
}

// With ZV_FOTOS set, a laid-out page is kept there as a picture for a person to look at.
inline void fotoPagina(const zv::rel::ModeloPaginas& m, int pagina, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("ZV_FOTOS");
    if (!pasta.isEmpty() && QDir().mkpath(pasta))
        zv::rel::imagemPagina(m, pagina, 110).save(QDir(pasta).filePath(nome));
}

} // namespace zv::teste
