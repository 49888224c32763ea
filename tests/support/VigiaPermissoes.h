#pragma once
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace zv::teste {

// While it lives, the process creates files with mode 0666 unless the code asks for less: a file
// made first and narrowed afterwards is then readable by everyone in between.
class UmaskAberta {
public:
    UmaskAberta() : m_anterior(::umask(0)) {}
    ~UmaskAberta() { ::umask(m_anterior); }
    UmaskAberta(const UmaskAberta&) = delete;
    UmaskAberta& operator=(const UmaskAberta&) = delete;

private:
    mode_t m_anterior;
};

// Watches a folder from a thread of its own while it lives: every regular file seen there with a
// group or other bit (also a writer's temporary copy) is recorded by name. What it catches are the
// moments a second local account could open the file. With `prefixos`, only the files whose names
// start with one of them are watched.
class VigiaPermissoes {
public:
    explicit VigiaPermissoes(const QString& pasta, const QStringList& prefixos = {})
        : m_pasta(QFile::encodeName(pasta))
        , m_prefixos(prefixos)
        , m_thread([this] { vigia(); })
    {
    }
    ~VigiaPermissoes() { para(); }
    VigiaPermissoes(const VigiaPermissoes&) = delete;
    VigiaPermissoes& operator=(const VigiaPermissoes&) = delete;

    // Stops watching (after one last look) and answers the files seen open to others.
    QStringList para()
    {
        if (m_thread.joinable()) {
            m_fim = true;
            m_thread.join();
        }
        std::lock_guard<std::mutex> l(m_trava);
        return m_vistos;
    }

private:
    void olha()
    {
        DIR* d = ::opendir(m_pasta.constData());
        if (!d)
            return;
        while (dirent* e = ::readdir(d)) {
            const QByteArray caminho = m_pasta + '/' + e->d_name;
            struct stat info {};
            if (::stat(caminho.constData(), &info) != 0 || !S_ISREG(info.st_mode))
                continue;
            if (info.st_mode & (S_IRWXG | S_IRWXO)) {
                const QString arquivo = QFile::decodeName(e->d_name);
                if (!m_prefixos.isEmpty()
                    && std::none_of(m_prefixos.cbegin(), m_prefixos.cend(), [&](const QString& p) { return arquivo.startsWith(p); }))
                    continue;
                const QString nome = arquivo + QStringLiteral(" (%1)").arg(info.st_mode & 0777, 0, 8);
                std::lock_guard<std::mutex> l(m_trava);
                if (!m_vistos.contains(nome))
                    m_vistos << nome;
            }
        }
        ::closedir(d);
    }
    void vigia()
    {
        while (!m_fim)
            olha();
        olha();
    }

    QByteArray m_pasta;
    QStringList m_prefixos;
    std::atomic<bool> m_fim{false};
    std::mutex m_trava;
    QStringList m_vistos;
    std::thread m_thread;
};

} // namespace zv::teste
